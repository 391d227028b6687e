/*
 * Reads a text file and groups its lines into blocks, one per sign, cutting at blank lines; a
 * failed read passes through as nullopt.
 */
#include "commands/signlist.h"

#include "persist/textfile.h"

QList<QStringList> SplitSignList(const QStringList& lines)
{
    QList<QStringList> blocks;
    QStringList block;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) {
            // Leading or repeated blank lines add no empty block: "A", "", "", "B" gives two.
            if (!block.isEmpty())
                blocks.append(block);
            block.clear();
        } else {
            block.append(line);
        }
    }
    // The last block may have no blank line after it.
    if (!block.isEmpty())
        blocks.append(block);
    return blocks;
}

std::optional<QList<QStringList>> ReadSignList(const QString& path, QString* error)
{
    const std::optional<QStringList> lines = ReadTextFile(path, error);
    if (!lines)
        return std::nullopt;
    return SplitSignList(*lines);
}
