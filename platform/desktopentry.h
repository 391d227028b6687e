#pragma once

#include <QByteArray>
#include <QString>

// The program as the freedesktop desktops know it: one id names its desktop
// entry, its icon and its AppStream component; settings files have a MIME
// type of their own. The same texts are installed with the program and
// written into the user's folders by the file-type association.
namespace DesktopIds {
inline constexpr char appId[] = "io.github.mivro.Mivro";
inline constexpr char desktopFile[] = "io.github.mivro.Mivro.desktop";
inline constexpr char mimeType[] = "application/x-mivro";
} // namespace DesktopIds

// One argument of an Exec key as the desktop reads it back: quoted when it
// holds a character the desktop would take for a separator or a shell
// character, with '"', '`', '$' and '\' escaped inside the quotes, and '%'
// doubled (it would start a field code). Not yet escaped as a string value.
QString DesktopExecArgument(const QString& argument);

// A string value of a desktop entry: backslashes, line ends and tabs escaped.
QString DesktopStringValue(const QString& text);

// The desktop entry that opens settings files with the program at
// programPath (absolute), one file a start, given by its full path.
QByteArray DesktopEntryText(const QString& programPath);

// The shared-mime-info package that names the type of settings files: the
// "*.mvf" glob, "[System]" at the start of a file without that extension,
// and the program's icon.
QByteArray MimeTypePackageText();
