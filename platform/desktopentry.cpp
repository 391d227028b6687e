/*
 * Builds the desktop entry and the MIME package as UTF-8 text. The program path passes through two
 * layers of escaping, first DesktopExecArgument() for the command line, then DesktopStringValue()
 * for the file format; the other values are constants put in as they are. The ids come from
 * DesktopIds, so both texts name the same type and icon.
 */
#include "platform/desktopentry.h"

#include <algorithm>

namespace {

// The characters after which a desktop no longer reads an argument as it
// stands: separators, quotes and what a shell would act on.
bool isReservedInExec(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

} // namespace

// For example, /opt/my app/50% becomes "/opt/my app/50%%" with the quotes, while /usr/bin/mivro
// comes back unchanged.
QString DesktopExecArgument(const QString& argument)
{
    // An empty argument needs the quotes too, or nothing would be left of it on the command line.
    const bool quoted = argument.isEmpty() || std::any_of(argument.begin(), argument.end(), isReservedInExec);
    QString out;
    if (quoted)
        out += QLatin1Char('"');
    for (const QChar c : argument) {
        // Only these four keep a special meaning inside the quotes; the other reserved characters
        // need no backslash there.
        if (quoted
            && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\')))
            out += QLatin1Char('\\');
        out += c;
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
    }
    if (quoted)
        out += QLatin1Char('"');
    return out;
}

// Works on one character at a time, so a backslash added for a line end is not escaped again.
QString DesktopStringValue(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray DesktopEntryText(const QString& programPath)
{
    // A reader undoes the layers in reverse, so the order matters: /opt/a$b becomes "/opt/a\$b"
    // and then "/opt/a\\$b". The field code %f is added afterwards, because the first step would
    // double its percent sign.
    const QString exec = DesktopStringValue(DesktopExecArgument(programPath)) + QStringLiteral(" %f");
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=Mivro\n"
                                  "GenericName=Sign Printing\n"
                                  "GenericName[ja]=貼り紙印刷\n"
                                  "Comment=Print a short text in letters as large as the sheet allows\n"
                                  "Comment[ja]=短い文章を用紙いっぱいの大きな文字で印刷します\n"
                                  "Keywords=sign;notice;poster;print;large;letters;\n"
                                  "Keywords[ja]=貼り紙;看板;掲示;ポスター;印刷;大きな文字;\n"
                                  "Exec=");
    // The path is appended rather than filled in by arg(), so a "%1" within it is never taken for
    // a placeholder.
    text += exec;
    text += QStringLiteral("\n"
                           "Icon=%1\n"
                           "Terminal=false\n"
                           "StartupNotify=true\n"
                           // The windows' WM_CLASS on X11, by which a desktop finds their entry.
                           "StartupWMClass=mivro\n"
                           "Categories=Office;Publishing;\n"
                           "MimeType=%2;\n")
                .arg(QLatin1String(DesktopIds::appId), QLatin1String(DesktopIds::mimeType));
    return text.toUtf8();
}

QByteArray MimeTypePackageText()
{
    // The offset range lets "[System]" begin at any byte from 0 to 16, so a few bytes may precede
    // it. As a subclass of text/plain, the type can still be opened by text editors.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Mivro settings file</comment>\n"
                          "    <comment xml:lang=\"ja\">Mivro 設定ファイル</comment>\n"
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <icon name=\"%2\"/>\n"
                          "    <glob pattern=\"*.mvf\"/>\n"
                          "    <magic priority=\"50\">\n"
                          "      <match type=\"string\" value=\"[System]\" offset=\"0:16\"/>\n"
                          "    </magic>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(DesktopIds::mimeType), QLatin1String(DesktopIds::appId))
        .toUtf8();
}
