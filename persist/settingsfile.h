#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

class Document;

// What a settings file read restores besides the document itself.
enum class LoadMode
{
    FullState = 0, // start-up and dropped files: also the dialogs' file names and the window
    OpenDocument = 1, // Open: both dialogs' file names become the path read
    SettingsOnly = 2, // the text and its lines stay as they are
};

// Reads a settings file into the document. A missing file, section or key
// gives defaults, and so does a path that is no regular file. False when the
// file is there but cannot be read (nothing is read then), or when a colour
// value cannot be read, which stops the read at that key. Either way the
// window is brought up to date and the preview drawn once.
bool LoadSettingsFile(Document& doc, const QString& path, LoadMode mode);
// The same read over a file's content already in memory; path is the name
// OpenDocument records.
bool LoadSettingsContent(Document& doc, QByteArrayView content, const QString& path, LoadMode mode);

// The number of text lines a file of this many bytes can ask for at most:
// a Memo Count beyond it gives this many lines.
qsizetype MaxLinesForFileSize(qsizetype bytes);

// Writes the whole document, the printer state and the measured figures to
// path, keeping the previous file as its ".$$$" backup. False, with the
// previous file left as it was (and the reason in error), when there is no
// printer or the file cannot be written.
bool SaveSettingsFile(Document& doc, const QString& path, QString* error = nullptr);
// The bytes SaveSettingsFile writes as path; nullopt without a printer.
std::optional<QByteArray> SettingsFileContent(Document& doc, const QString& path);

// Gives the current printer the paper of this Windows paper size code (16 bits).
bool SetPrinterPaperSize(Document& doc, int code);
