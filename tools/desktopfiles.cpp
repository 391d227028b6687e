// Writes the files that install the program into a desktop: the desktop
// entry for a given program path, the MIME type package, and the icon as a
// PNG of a given size. The same texts as the file-type association writes.
//   mivro-desktop-files entry PROGRAM_PATH OUTPUT
//   mivro-desktop-files mime OUTPUT
//   mivro-desktop-files png SVG SIZE OUTPUT
#include "platform/desktopentry.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "mivro-desktop-files: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int write(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return fail(path + QStringLiteral(": ") + file.errorString());
    return 0;
}

int writePng(const QString& svg, int size, const QString& path)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size <= 0)
        return fail(svg + QStringLiteral(": no picture at size ") + QString::number(size));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(path, "PNG"))
        return fail(path + QStringLiteral(": cannot write"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    if (what == QLatin1String("entry") && args.size() == 4)
        return write(args[3], DesktopEntryText(args[2]));
    if (what == QLatin1String("mime") && args.size() == 3)
        return write(args[2], MimeTypePackageText());
    if (what == QLatin1String("png") && args.size() == 5)
        return writePng(args[2], args[3].toInt(), args[4]);
    return fail(QStringLiteral("usage: entry PROGRAM OUTPUT | mime OUTPUT | png SVG SIZE OUTPUT"));
}
