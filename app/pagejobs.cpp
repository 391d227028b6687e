/*
 * Picks the one print job the options ask for and runs it on the document. Tiles are tested before
 * the list: with both set, the sign is tiled and the list file is not read.
 */
#include "app/pagejobs.h"

#include "app/commandline.h"
#include "app/consoleoutput.h"
#include "commands/signlist.h"
#include "model/document.h"
#include "model/tilesettings.h"
#include "render/listjob.h"
#include "render/tiling.h"

std::optional<PrintResult> runPageJob(Document& doc, const CommandLineOptions& options,
                                      PrintProgress& progress)
{
    if (!options.tiles.isEmpty()) {
        // Works on a copy, with the overlap set first, because the parsed sheet is built on these
        // settings.
        TileSettings tiles = doc.tiles;
        tiles.overlap = options.overlap;
        // The parser has checked the sheet.
        return PrintTiles(doc, ParseTileSheet(options.tiles, tiles).value_or(tiles), progress);
    }
    if (!options.each.isEmpty()) {
        QString reason;
        const std::optional<QList<QStringList>> blocks = ReadSignList(options.each, &reason);
        if (!blocks) {
            writeLine(
                stderr,
                QStringLiteral("mivro: 一覧ファイルを開けませんでした！ %1%2")
                    .arg(options.each, reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(reason)));
            // The message is already written, so the caller gets no result rather than a failed
            // one.
            return std::nullopt;
        }
        return PrintSignList(doc, *blocks, progress);
    }
    return PrintDocument(doc, progress);
}

QString pageJobTitle(const Document& doc, const CommandLineOptions& options)
{
    // A list job goes under the same title as a single sheet.
    return options.tiles.isEmpty() ? PrintJobTitle(doc) : TileJobTitle(doc);
}
