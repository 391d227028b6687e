#pragma once

#include <QByteArray>
#include <QString>

// The path with the extension of its file name replaced (or added when it
// has none): ("/a/b.mvf", ".$$$") gives "/a/b.$$$".
QString ChangeFileExt(const QString& path, const QString& extension);

// The backup that every settings file write leaves next to the file.
QString BackupPath(const QString& path);

// Writes content as the file at path so that a crash or a failure at any
// point leaves either the previous file or the new one under that name:
// the content goes to a temporary file in the same folder and is synced;
// then the previous version, if any, replaces backupPath (when that differs
// from path; without a previous version the old backup is deleted) and the
// temporary file takes the file's name. Only a regular file (or a missing
// one) is written, and only one the user may write. Returns false, with the
// previous file untouched and the reason in error, when the content could
// not be written.
bool WriteFileWithBackup(const QString& path, const QByteArray& content, const QString& backupPath,
                         QString* error = nullptr);
