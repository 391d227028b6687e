#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Makes the program the user's handler of settings files, the freedesktop
// way: its desktop entry, the MIME type of "*.mvf" and the program's icon go
// into the user's data folder, the desktop's MIME and desktop-entry databases
// are brought up to date, and the program becomes the type's default
// application (with xdg-mime, or in mimeapps.list where xdg-utils is missing).
class DesktopAssociation
{
public:
    // The running program, $XDG_DATA_HOME and $XDG_CONFIG_HOME (or their
    // defaults), the program's icon from its resources, the desktop's tools.
    DesktopAssociation();

    QString programPath;
    QString dataHome;
    QString configHome;
    QByteArray iconSvg;
    // The helper programs, by name (looked up in PATH) or path.
    QString updateMimeDatabase = QStringLiteral("update-mime-database");
    QString updateDesktopDatabase = QStringLiteral("update-desktop-database");
    QString xdgMime = QStringLiteral("xdg-mime");
    // How long one helper may take.
    int toolTimeoutMs = 60000;

    struct Result
    {
        bool ok = true;
        // What failed, in the user's words: the file that could not be written
        // or the command that did not succeed, with the reason.
        QString message;
    };
    // Writes the files and runs the tools, in that order; stops at the first
    // step that fails. Running it again writes the same files.
    Result apply() const;

    // Where the steps write.
    QString desktopEntryPath() const;
    QString mimePackagePath() const;
    QString iconPath() const;
    QString mimeAppsListPath() const;
};

// The text of a mimeapps.list with `desktopFile` as the default application
// of `mimeType`: an earlier default of that type is replaced, every other line
// is kept.
QByteArray MimeAppsListWithDefault(const QByteArray& list, const QString& mimeType,
                                   const QString& desktopFile);
