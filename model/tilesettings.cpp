/*
 * Reads and writes the choice of virtual sheet as one short text, either a paper name or a grid of
 * printer sheets. ParseTileSheet tries the name first, through TilePaperSize, and then the grid;
 * TileSheetText turns the result back into text that parses to the same sheet.
 */
#include "model/tilesettings.h"

#include <QRegularExpression>
#include <QStringList>

const QStringList& TilePapers()
{
    static const QStringList papers{QStringLiteral("A3"), QStringLiteral("B3"), QStringLiteral("A2"),
                                    QStringLiteral("B2"), QStringLiteral("A1")};
    return papers;
}

std::optional<QSizeF> TilePaperSize(const QString& name)
{
    // B sizes are the Japanese (JIS) ones, as Japanese printers name them.
    const QString upper = name.toUpper();
    if (upper == QLatin1String("A3"))
        return QSizeF(297, 420);
    if (upper == QLatin1String("A2"))
        return QSizeF(420, 594);
    if (upper == QLatin1String("A1"))
        return QSizeF(594, 841);
    if (upper == QLatin1String("B3"))
        return QSizeF(364, 515);
    if (upper == QLatin1String("B2"))
        return QSizeF(515, 728);
    return std::nullopt;
}

std::optional<TileSettings> ParseTileSheet(const QString& text, TileSettings base)
{
    const QString trimmed = text.trimmed();
    if (TilePaperSize(trimmed)) {
        base.paper = trimmed.toUpper();
        return base;
    }
    // At most three digits a side keep toInt() from overflowing; "100x2" still matches here and is
    // turned down by the range check below.
    static const QRegularExpression grid(QStringLiteral("^(\\d{1,3})\\s*[xX×]\\s*(\\d{1,3})$"));
    const QRegularExpressionMatch match = grid.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const int columns = match.captured(1).toInt();
    const int rows = match.captured(2).toInt();
    if (columns < 1 || rows < 1 || columns > TileSettings::MaximumSheets
        || rows > TileSettings::MaximumSheets)
        return std::nullopt;
    // byGrid() tests for an empty paper, so a name left over from base would win over the new
    // counts. With a named paper, the counts in base stay but go unused by TileSheetText.
    base.paper.clear();
    base.columns = columns;
    base.rows = rows;
    return base;
}

QString TileSheetText(const TileSettings& tiles)
{
    return tiles.byGrid() ? QStringLiteral("%1x%2").arg(tiles.columns).arg(tiles.rows) : tiles.paper;
}
