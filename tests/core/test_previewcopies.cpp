#include "render/previewcopies.h"

#include "platform/canvas.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A white preview image of 160 × 100 logical pixels at the given density.
QImage whiteImage(qreal ratio)
{
    QImage image(int(160 * ratio), int(100 * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

Canvas letterCanvas()
{
    Canvas canvas(96, 96);
    canvas.setFont({QStringLiteral("IPAGothic"), {}, 0x000000FF, 40});
    return canvas;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

// The copies drawn together look as the copies drawn one by one, also on a
// preview of two device pixels per preview pixel.
TEST(DrawTextCopies, LooksLikeEveryCopyDrawn)
{
    const PreviewRuns xs{{10, 3}, {11, 1}, {13, 2}};
    const PreviewRuns ys{{20, 1}, {22, 2}};
    const QString text = QStringLiteral("本a");
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        QImage together = whiteImage(ratio);
        {
            QPainter painter(&together);
            Canvas canvas = letterCanvas();
            canvas.setPainter(&painter);
            DrawTextCopies(canvas, text, xs, ys);
            canvas.setPainter(nullptr);
        }
        QImage oneByOne = whiteImage(ratio);
        {
            QPainter painter(&oneByOne);
            Canvas canvas = letterCanvas();
            canvas.setPainter(&painter);
            for (const PreviewRun& y : ys)
                for (const PreviewRun& x : xs)
                    for (int n = 0; n < x.copies * y.copies; ++n)
                        canvas.textOut(x.coordinate, y.coordinate, text);
            canvas.setPainter(nullptr);
        }
        ASSERT_NE(together, whiteImage(ratio));
        EXPECT_LE(largestDifference(together, oneByOne), 24);
    }
}

namespace {

// The preview coordinates of `count` printer coordinates from `from` at the
// preview's scale, each with the number of them landing on it.
PreviewRuns runsAt(double ratio, int from, int count)
{
    PreviewRuns runs;
    for (int i = 0; i < count; ++i) {
        const int c = int(std::trunc(ratio * (from + i)));
        if (runs.isEmpty() || runs.last().coordinate != c)
            runs.append({c, 0});
        ++runs.last().copies;
    }
    return runs;
}

// The outlined signs the preview benchmark draws (A4 at 600 dpi in a box 400
// pixels high: w widened to 35 for width 10, 118 for width 50), a bold one and
// a sharper screen among them, and a picture of one pixel a printer pixel
// (where the letter under the first copy shows at its edges).
struct OutlineCase
{
    const char* name;
    int outlineWidth; // w in printer pixels
    FontStyles style;
    int cellHeight; // preview pixels
    qreal pixelRatio;
    double previewRatio = 400.0 / 7016.0;
};
const OutlineCase outlineCases[] = {
    {"width 10", 35, {}, 60, 1.0},
    {"width 50", 118, {}, 60, 1.0},
    {"width 10 bold", 35, FontStyle::Bold, 60, 1.0},
    {"width 10, two device pixels per pixel", 35, {}, 60, 2.0},
    {"width 50, small letters", 118, {}, 16, 1.0},
    {"width 10, large letters", 35, {}, 130, 1.0},
    {"width 3, a pixel a printer pixel", 3, {}, 40, 1.0, 1.0},
};

// One case laid out: the runs of its copies, its canvas in black, and a
// picture size that holds the whole rim.
struct OutlineScene
{
    PreviewRuns xs;
    PreviewRuns ys;
    Canvas canvas{96, 96};
    QSize size;
    qreal ratio = 1;

    explicit OutlineScene(const OutlineCase& c)
        : ratio(c.pixelRatio)
    {
        // The copies start at about the same preview pixel at any scale.
        const double scale = 400.0 / 7016.0 / c.previewRatio;
        xs = runsAt(c.previewRatio, int(std::lround(1003 * scale)), c.outlineWidth + 1);
        ys = runsAt(c.previewRatio, int(std::lround(1501 * scale)), c.outlineWidth + 1);
        canvas.setFont({QStringLiteral("IPAGothic"), c.style, 0x00000000, c.cellHeight});
        size = QSize(int(std::lround((xs.first().coordinate + 9 * c.cellHeight + 20) * ratio)),
                     int(std::lround((ys.first().coordinate + 2 * c.cellHeight) * ratio)));
    }
    QPoint first() const { return {xs.first().coordinate, ys.first().coordinate}; }

    QImage image(QImage::Format format, const QColor& fill) const
    {
        QImage image(size, format);
        image.setDevicePixelRatio(ratio);
        image.fill(fill);
        return image;
    }

    // The coverage level, 0 to 255, of every pixel under all the copies:
    // 1 − Π (1 − a)ⁿ in double precision, from the text drawn once.
    std::vector<int> exactCoverage(const QString& text)
    {
        QImage once = image(QImage::Format_ARGB32_Premultiplied, Qt::transparent);
        {
            QPainter painter(&once);
            canvas.setPainter(&painter);
            canvas.textOut(first().x(), first().y(), text);
            canvas.setPainter(nullptr);
        }
        std::vector<int> levels(size_t(size.width()) * size.height());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                double through = 1.0;
                for (const PreviewRun& down : ys)
                    for (const PreviewRun& across : xs) {
                        const int sx = x - int(std::lround((across.coordinate - first().x()) * ratio));
                        const int sy = y - int(std::lround((down.coordinate - first().y()) * ratio));
                        if (sx < 0 || sy < 0)
                            continue;
                        through *= std::pow(1.0 - qAlpha(once.pixel(sx, sy)) / 255.0,
                                            across.copies * down.copies);
                    }
                levels[size_t(y) * size.width() + x] = int(std::lround((1.0 - through) * 255));
            }
        return levels;
    }
};

} // namespace

// Black letters on white: every pixel is 255 minus the coverage that the
// copies give together.
TEST(DrawTextCopies, CoverageIsThatOfEveryCopyWithinOneLevel)
{
    const QString text = QStringLiteral("本日1番の売出し");
    for (const OutlineCase& c : outlineCases) {
        SCOPED_TRACE(c.name);
        OutlineScene scene(c);
        const std::vector<int> levels = scene.exactCoverage(text);
        QImage expected = scene.image(QImage::Format_RGB32, Qt::white);
        int inked = 0;
        for (int y = 0; y < scene.size.height(); ++y)
            for (int x = 0; x < scene.size.width(); ++x) {
                const int level = levels[size_t(y) * scene.size.width() + x];
                inked += level > 0;
                expected.setPixel(x, y, qRgb(255 - level, 255 - level, 255 - level));
            }
        QImage drawn = scene.image(QImage::Format_RGB32, Qt::white);
        {
            QPainter painter(&drawn);
            scene.canvas.setPainter(&painter);
            DrawTextCopies(scene.canvas, text, scene.xs, scene.ys);
            scene.canvas.setPainter(nullptr);
        }
        EXPECT_GT(inked, 100);
        EXPECT_LE(largestDifference(drawn, expected), 1);
    }
}

// The whole outlined letter: the letter and the white letter as text outputs
// draw them, and the copies' exact coverage between them.
TEST(DrawOutlinedText, LooksLikeTheLetterTheCopiesAndTheWhiteLetterDrawnInTurn)
{
    // Marks stacked on a letter reach far above its cell.
    const QString stacked = QStringLiteral("Ae") + QString(3, QChar(0x0301)) + QStringLiteral("g");
    for (const QString& text : {QStringLiteral("本日1番の売出し"), stacked})
        for (const OutlineCase& c : outlineCases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(text.toStdString());
            OutlineScene scene(c);
            const QPoint letter = scene.first();
            const QPoint centre = letter + QPoint(1, 1);
            const std::vector<int> levels = scene.exactCoverage(text);
            QImage expected = scene.image(QImage::Format_RGB32, Qt::white);
            {
                QPainter painter(&expected);
                scene.canvas.setPainter(&painter);
                scene.canvas.textOut(letter.x(), letter.y(), text);
                painter.end();
                for (int y = 0; y < scene.size.height(); ++y)
                    for (int x = 0; x < scene.size.width(); ++x) {
                        const double through = 1.0 - levels[size_t(y) * scene.size.width() + x] / 255.0;
                        const int v = int(std::lround(qRed(expected.pixel(x, y)) * through));
                        expected.setPixel(x, y, qRgb(v, v, v));
                    }
                painter.begin(&expected);
                scene.canvas.setFontColor(0x00FFFFFF);
                scene.canvas.textOut(centre.x(), centre.y(), text);
                scene.canvas.setPainter(nullptr);
                scene.canvas.setFontColor(0x00000000);
            }
            QImage drawn = scene.image(QImage::Format_RGB32, Qt::white);
            {
                QPainter painter(&drawn);
                scene.canvas.setPainter(&painter);
                DrawOutlinedText(scene.canvas, text, letter, scene.xs, scene.ys, centre);
                scene.canvas.setPainter(nullptr);
            }
            EXPECT_EQ(scene.canvas.font().color, 0x00FFFFFFu);
            EXPECT_NE(drawn, scene.image(QImage::Format_RGB32, Qt::white));
            EXPECT_LE(largestDifference(drawn, expected), 1);
        }
}

// The letter under the first copy looks as it does laid on its own before
// the copies, in each channel: a colour on a coloured sheet.
TEST(DrawOutlinedText, TheLetterUnderTheCopiesLooksAsLaidBeforeThem)
{
    const QString text = QStringLiteral("本日1番の売出し");
    const QColor sheet(200, 230, 10);
    for (const OutlineCase& c : outlineCases) {
        SCOPED_TRACE(c.name);
        OutlineScene scene(c);
        const QPoint letter = scene.first();
        const QPoint centre = letter + QPoint(1, 1);
        QImage inTurn = scene.image(QImage::Format_RGB32, sheet);
        {
            QPainter painter(&inTurn);
            scene.canvas.setPainter(&painter);
            scene.canvas.setFontColor(0x00563412);
            DrawTextCopies(scene.canvas, text, {{letter.x(), 1}}, {{letter.y(), 1}});
            DrawTextCopies(scene.canvas, text, scene.xs, scene.ys);
            scene.canvas.setFontColor(0x00FFFFFF);
            scene.canvas.textOut(centre.x(), centre.y(), text);
            scene.canvas.setPainter(nullptr);
        }
        QImage drawn = scene.image(QImage::Format_RGB32, sheet);
        {
            QPainter painter(&drawn);
            scene.canvas.setPainter(&painter);
            scene.canvas.setFontColor(0x00563412);
            DrawOutlinedText(scene.canvas, text, letter, scene.xs, scene.ys, centre);
            scene.canvas.setPainter(nullptr);
        }
        EXPECT_LE(largestDifference(drawn, inTurn), 1);
    }
}

namespace {

// One outlined letter as a repaint draws it: its case, colour, place,
// density and the rows the target shows.
struct Repaint
{
    const char* name;
    OutlineCase outline;
    ColorValue color;
    QPoint shift;
    bool band; // only rows 30 to 49 shown, as in a band of an export
    QString text;
};

QImage drawRepaint(const Repaint& r)
{
    OutlineScene scene(r.outline);
    scene.canvas.setFontColor(r.color);
    QImage drawn = scene.image(QImage::Format_RGB32, Qt::white);
    QPainter painter(&drawn);
    if (r.band)
        painter.setClipRect(QRect(0, 30, scene.size.width(), 20));
    scene.canvas.setPainter(&painter);
    PreviewRuns xs = scene.xs;
    PreviewRuns ys = scene.ys;
    for (PreviewRun& x : xs)
        x.coordinate += r.shift.x();
    for (PreviewRun& y : ys)
        y.coordinate += r.shift.y();
    const QPoint letter = scene.first() + r.shift;
    DrawOutlinedText(scene.canvas, r.text, letter, xs, ys, letter + QPoint(1, 1));
    scene.canvas.setPainter(nullptr);
    return drawn;
}

} // namespace

// Drawn again and again, each letter looks as it did when first drawn,
// whatever was drawn and kept before it: a picture kept for one colour,
// place, outline, density, style or text never stands in for another.
TEST(DrawOutlinedText, DrawnAgainLooksAsDrawnFirst)
{
    const OutlineCase& plain = outlineCases[0];
    const QString text = QStringLiteral("本日1番の売出し");
    const Repaint repaints[] = {
        {"black", plain, 0x00000000, {}, false, text},
        {"red", plain, 0x000000FF, {}, false, text},
        {"moved", plain, 0x00000000, {7, 5}, false, text},
        {"wider outline", outlineCases[1], 0x00000000, {}, false, text},
        {"bold", outlineCases[2], 0x00000000, {}, false, text},
        {"two device pixels per pixel", outlineCases[3], 0x00000000, {}, false, text},
        {"another text", plain, 0x00000000, {}, false, QStringLiteral("本日2番の売出し")},
        {"a band of rows", plain, 0x00000000, {}, true, text},
    };

    ForgetOutlinedPictures();
    std::vector<QImage> first;
    for (const Repaint& r : repaints)
        first.push_back(drawRepaint(r));
    // Twice more in turn: kept on the second drawing, drawn from there on the third.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(repaints); ++i) {
            SCOPED_TRACE(repaints[i].name);
            SCOPED_TRACE(round);
            EXPECT_EQ(drawRepaint(repaints[i]), first[i]);
        }
    // Each also as drawn with nothing kept.
    for (size_t i = 0; i < std::size(repaints); ++i) {
        SCOPED_TRACE(repaints[i].name);
        ForgetOutlinedPictures();
        EXPECT_EQ(drawRepaint(repaints[i]), first[i]);
    }
    EXPECT_NE(first[0], first[1]);
}
