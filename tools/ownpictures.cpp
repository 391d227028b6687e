// Draws the program's own pictures at the sizes the window shows them at and
// writes them as a C++ source of the table ui/drawnpictures.h declares.
//   mivro-own-pictures OUTPUT.cpp SVG:SIZE[,SIZE…]…
// Each SIZE is a square box in pixels.
#include "ui/drawnpictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "mivro-own-pictures: %s\n", message.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return fail(QStringLiteral("usage: OUTPUT.cpp SVG:SIZE[,SIZE...]..."));
    // All text is gathered in memory and the output is opened only at the end, so a bad argument
    // returns before the file is touched.
    QByteArray arrays;
    QByteArray table;
    int count = 0;
    for (const QString& arg : args.mid(2)) {
        // The last colon separates the sizes, so a path may hold colons itself: "C:/a.svg:16,24"
        // gives "C:/a.svg" and the sizes 16 and 24.
        const qsizetype colon = arg.lastIndexOf(QLatin1Char(':'));
        const QString svg = arg.left(colon);
        QSvgRenderer renderer(svg);
        // Without a colon, left(-1) is the whole argument and may well load, hence the separate
        // test.
        if (colon < 0 || !renderer.isValid())
            return fail(arg + QStringLiteral(": no picture"));
        const QByteArray name = QFileInfo(svg).completeBaseName().toUtf8();
        for (const QString& sizeText : arg.mid(colon + 1).split(QLatin1Char(','))) {
            // Text that is no number becomes 0, which drawPicture answers with a null image, so
            // "16,,24" fails at its empty size.
            const int size = sizeText.toInt();
            const QImage image = drawPicture(renderer, QSize(size, size));
            if (image.isNull())
                return fail(arg + QStringLiteral(": no picture at size ") + sizeText);
            // The count runs on across all arguments, which keeps the names p0, p1 and so on
            // unique.
            const QByteArray array = "p" + QByteArray::number(count);
            arrays += "const unsigned int " + array + "[] = {";
            for (int y = 0; y < image.height(); ++y) {
                // drawPicture makes 32-bit premultiplied pixels, so a row can be read as unsigned
                // ints.
                const auto* row = reinterpret_cast<const unsigned int*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    arrays += (x % 8 == 0 ? "\n    0x" : " 0x") + QByteArray::number(row[x], 16) + "u,";
            }
            arrays += "\n};\n";
            // The row stores own size and box, not the image's size: a 32x16 picture in box 16 has
            // 16x8 pixels, which fittedPictureSize works out again.
            const QSize own = renderer.defaultSize();
            table += "    {\"" + name + "\", " + QByteArray::number(own.width()) + ", "
                + QByteArray::number(own.height()) + ", " + QByteArray::number(size) + ", "
                + QByteArray::number(size) + ", " + array + "},\n";
            ++count;
        }
    }
    // The written source includes the header because its extern declarations give the const table
    // and count external linkage; without them other sources could not link to either.
    const QByteArray source = "// Written by tools/ownpictures when the program is built.\n"
                              "#include \"ui/drawnpictures.h\"\n\nnamespace {\n\n"
        + arrays + "\n} // namespace\n\nconst DrawnPicture drawnPictures[] = {\n" + table
        + "};\nconst int drawnPictureCount = " + QByteArray::number(count) + ";\n";
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier output as
    // it was.
    QSaveFile file(args[1]);
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size() || !file.commit())
        return fail(args[1] + QStringLiteral(": ") + file.errorString());
    return 0;
}
