#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Plain text files of the text import and export.

// The lines of a text file's bytes: UTF-8 (a byte order mark is dropped) when
// the bytes are valid UTF-8, CP932 otherwise. CR LF, a lone CR and a lone LF
// each end a line.
QStringList DecodeTextFileLines(const QByteArray& bytes);
// The lines of a text file, or nullopt with the reason in error.
std::optional<QStringList> ReadTextFile(const QString& path, QString* error);

// The bytes written for the lines: UTF-8, every line followed by CR LF.
QByteArray EncodeTextFileLines(const QStringList& lines);
// Writes the file in one go (a failed write leaves any old file as it was);
// false with the reason in error.
bool WriteTextFile(const QString& path, const QStringList& lines, QString* error);
