#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A list of signs: a text file whose blocks of lines, separated by one or
// more empty lines, are the texts of one sign each.

// The blocks of the lines; lines holding nothing but spaces count as empty.
QList<QStringList> SplitSignList(const QStringList& lines);
// The blocks of a text file, read as the text import reads one (UTF-8, or
// CP932 where it is not UTF-8); nullopt with the reason in error.
std::optional<QList<QStringList>> ReadSignList(const QString& path, QString* error);
