/*
 * Checks the printing of one sign across several sheets to be pasted together. PlanTiles turns
 * page metrics and tile settings into a TilePlan, and PrintTiles prints one page per tile, which
 * the fixture collects as images. The tests use the plan's geometry to cut each tile's share out
 * of its page, rebuild the poster and compare it with the same sign printed on one large sheet.
 * Others cover the sheet notation, cut marks, cancelling, empty text and the small picture for the
 * dialog.
 */
#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/tilesettings.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "render/tiling.h"
#include "tests/support/imageprobes.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/testdocument.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace imageprobes;

// A4 portrait at 100 dpi without unprintable margins: small page images.
constexpr int Dpi = 100;
// 210 × 297 mm at 100 dpi: 210 / 25.4 × 100 is 826.8, and 297 gives 1169.3.
constexpr int A4Width = 827;
constexpr int A4Height = 1169;

// Sets up a one-line sign on the A4 test printer. The settings are filled in before RenderPreview
// runs, and the tests call PlanTiles and PrintTiles after it.
class Tiling : public ::testing::Test
{
protected:
    Tiling()
    {
        t.printer.setSheet(Dpi, A4Width, A4Height, 0, 0, A4Width, A4Height);
        t.printer.setFonts({QStringLiteral("IPAGothic")});
        t.doc.settings.Font.Name = QStringLiteral("IPAGothic");
        t.doc.settings.Memo1 = {QStringLiteral("大売出し")};
        t.doc.saveDialogFileName = QStringLiteral("/x/poster.mvf");
        // Takes a deep copy, so the collected page does not depend on the printer's image after
        // the callback returns.
        t.printer.onPageFinished = [this](const QImage& page, int) { pages.append(page.copy()); };
        RenderPreview(t.doc);
    }

    TilePlan plan(const TileSettings& tiles) { return PlanTiles(ReadPageMetrics(t.doc), tiles); }

    TestDocument t;
    RecordingProgress progress;
    QList<QImage> pages;
};

// Clears the paper name, since the default settings name a paper and a grid is marked by an empty
// name. Overlap and marks keep their defaults.
TileSettings grid(int columns, int rows)
{
    TileSettings tiles;
    tiles.paper.clear();
    tiles.columns = columns;
    tiles.rows = rows;
    return tiles;
}

} // namespace

TEST(TileSheet, ReadsPapersAndCounts)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* paper;
        int columns;
        int rows;
    };
    // Letter case does not matter, and both x and × separate the counts. A zero, a count of 11, a
    // missing count and A4 as a poster size are refused.
    const Case cases[] = {
        {"A2", true, "A2", 0, 0},  {"b3", true, "B3", 0, 0}, {"2x2", true, "", 2, 2},
        {"3X1", true, "", 3, 1},   {"2×3", true, "", 2, 3},  {"0x2", false, "", 0, 0},
        {"11x1", false, "", 0, 0}, {"A4", false, "", 0, 0},  {"2x", false, "", 0, 0},
        {"", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TileSettings> tiles = ParseTileSheet(QString::fromUtf8(c.text));
        ASSERT_EQ(tiles.has_value(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(tiles->paper, QString::fromLatin1(c.paper));
        // For a named paper the zeros in the table are only fillers, so the counts are compared
        // for grids alone.
        if (tiles->byGrid()) {
            EXPECT_EQ(tiles->columns, c.columns);
            EXPECT_EQ(tiles->rows, c.rows);
        }
        // Compares the settings, not the text, because "3X1" and "2×3" need not be written back as
        // they were typed.
        EXPECT_EQ(ParseTileSheet(TileSheetText(*tiles)), tiles);
    }
}

TEST_F(Tiling, NamedPaperTakesAsManySheetsAsItsTrueSizeNeeds)
{
    // Relies on A2 being the default paper.
    TileSettings a2;
    const TilePlan p = plan(a2);
    // 420 × 594 mm on sheets holding 827 − 2 × 31 pixels less 39 shared.
    EXPECT_EQ(p.virtualSheet, QSize(1654, 2339));
    EXPECT_EQ(p.scale, 1.0);
    // Each sheet adds 765 − 39 = 726 pixels of width, plus 39 once. Two columns would reach 1491,
    // short of 1654, so a third is needed.
    EXPECT_EQ(p.columns, 3);
    EXPECT_EQ(p.rows, 3);
    EXPECT_GE(p.poster().width(), p.virtualSheet.width());
    EXPECT_GE(p.poster().height(), p.virtualSheet.height());
    EXPECT_EQ(p.overlap, QSize(39, 39));

    ASSERT_EQ(PrintTiles(t.doc, a2, progress), PrintResult::Completed);
    EXPECT_EQ(t.printer.pagesInLastJob(), 9);
    EXPECT_EQ(t.printer.lastTitle(), QStringLiteral("Mivro:poster.mvf (分割)"));
    ASSERT_EQ(progress.lines.size(), 9);
    EXPECT_EQ(progress.lines[1].label, QStringLiteral("2 / 9 枚"));
    EXPECT_EQ(progress.lines[8].percent, 100);
}

// The tiles, their shares cut out and laid side by side, give the sign as
// it is laid out on the large sheet, scaled to what the pasted sheets hold.
TEST_F(Tiling, TwoByTwoTilesJoinIntoTheSignOfTheLargeSheet)
{
    const TileSettings tiles = grid(2, 2);
    const TilePlan p = plan(tiles);
    ASSERT_EQ(PrintTiles(t.doc, tiles, progress), PrintResult::Completed);
    ASSERT_EQ(pages.size(), 4);

    QImage poster(p.poster(), QImage::Format_RGB32);
    poster.fill(Qt::white);
    int disagreeing = 0;
    int shared = 0;
    for (int tile = 1; tile <= 4; ++tile) {
        const QImage share = pages[tile - 1].copy(p.content);
        // Tiles are numbered from 1, while their columns and rows count from 0. Neighbours lie one
        // step apart, which is less than a share's width by the overlap.
        const QPoint at(p.columnOf(tile) * p.step().width(), p.rowOf(tile) * p.step().height());
        // Where a neighbour laid its part before, both must show the same.
        for (int y = 0; y < share.height(); ++y)
            for (int x = 0; x < share.width(); ++x) {
                // Only the left strip of a tile with a left neighbour and the top strip of one
                // with an upper neighbour were already painted by earlier tiles.
                const bool before = (p.columnOf(tile) > 0 && x < p.overlap.width())
                    || (p.rowOf(tile) > 0 && y < p.overlap.height());
                if (!before)
                    continue;
                const bool inkHere = !isWhite(share.pixel(x, y));
                const bool inkThere = !isWhite(poster.pixel(at.x() + x, at.y() + y));
                shared += inkHere || inkThere;
                disagreeing += inkHere != inkThere;
            }
        // Drawn after the comparison, or the share would be compared with itself. The temporary
        // painter ends with the statement, before the poster's pixels are read again.
        QPainter(&poster).drawImage(at, share);
    }
    EXPECT_GT(shared, 0) << "the letters should cross the shared strips";
    // Allows 2 percent of the inked shared pixels to differ, so 1000 of them permit 20.
    EXPECT_LE(disagreeing, shared / 50);

    // The same sign on a printer of A2 paper, scaled as the plan says.
    TestDocument large;
    // The whole sheet is printable, so no margin shifts the reference sign.
    large.printer.setSheet(Dpi, p.virtualSheet.width(), p.virtualSheet.height(), 0, 0, p.virtualSheet.width(),
                           p.virtualSheet.height());
    large.printer.setFonts({QStringLiteral("IPAGothic")});
    large.doc.settings = t.doc.settings;
    RenderPreview(large.doc);
    RecordingProgress quiet;
    ASSERT_EQ(PrintDocument(large.doc, quiet), PrintResult::Completed);
    QImage expected(p.poster(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The shift comes before the scale so that sheetOrigin stays in poster pixels. In the
        // other order it would be scaled too.
        painter.translate(p.sheetOrigin);
        painter.scale(p.scale, p.scale);
        painter.drawImage(0, 0, large.printer.page());
    }
    const QRect want = inkBounds(expected);
    const QRect got = inkBounds(poster);
    ASSERT_FALSE(want.isEmpty());
    const int tolerance = 3;
    EXPECT_NEAR(got.left(), want.left(), tolerance);
    EXPECT_NEAR(got.top(), want.top(), tolerance);
    EXPECT_NEAR(got.right(), want.right(), tolerance);
    EXPECT_NEAR(got.bottom(), want.bottom(), tolerance);
    // Not only the bounds: the ink lies where the scaled sign has it.
    int both = 0;
    int either = 0;
    for (int y = 0; y < poster.height(); ++y)
        for (int x = 0; x < poster.width(); ++x) {
            // Smooth scaling leaves grey edges, so only pixels darker than mid-grey count as ink
            // here.
            const bool a = qGray(poster.pixel(x, y)) < 128;
            const bool b = qGray(expected.pixel(x, y)) < 128;
            both += a && b;
            either += a || b;
        }
    ASSERT_GT(either, 0);
    // Ink common to both pictures divided by ink in either: 85 shared pixels out of 100 would not
    // be enough.
    EXPECT_GT(double(both) / either, 0.85);
}

TEST_F(Tiling, MarksStandInTheMarginOfEveryTileUnlessSwitchedOff)
{
    for (const bool marks : {true, false}) {
        SCOPED_TRACE(marks);
        TileSettings tiles = grid(2, 2);
        tiles.marks = marks;
        const TilePlan p = plan(tiles);
        // The fixture keeps collecting across jobs, so without this the second pass would find
        // eight pages.
        pages.clear();
        ASSERT_EQ(PrintTiles(t.doc, tiles, progress), PrintResult::Completed);
        ASSERT_EQ(pages.size(), 4);
        for (int tile = 1; tile <= 4; ++tile) {
            SCOPED_TRACE(tile);
            QImage margin = pages[tile - 1].copy();
            // Blanks the share on a copy of the page, so whatever ink remains lies in the margin.
            QPainter(&margin).fillRect(p.content, Qt::white);
            const int ink = inkedPixels(margin);
            if (!marks) {
                EXPECT_EQ(ink, 0);
                continue;
            }
            // A cut mark beside each corner of the share.
            const QRect& c = p.content;
            // Adds width and height to the origin because QRect::right() and bottom() name the
            // last pixel inside, one short of the cutting edge. Each search square reaches 30
            // pixels to every side of its corner.
            for (const QPoint corner :
                 {c.topLeft(), QPoint(c.x() + c.width(), c.y()), QPoint(c.x(), c.y() + c.height()),
                  QPoint(c.x() + c.width(), c.y() + c.height())})
                EXPECT_GT(inkedPixels(margin, QRect(corner - QPoint(30, 30), QSize(61, 61))), 0)
                    << corner.x() << "," << corner.y();
        }
    }
}

TEST_F(Tiling, CancelDiscardsTheWholeJob)
{
    // The flag is raised from inside the running job, as a press of a cancel button would do. The
    // job must then count as aborted, not as a shorter completed one, and the controls must be
    // enabled again.
    progress.onLineStarted = [&](int tile) {
        if (tile == 2)
            t.doc.PrintCancelled = true;
    };
    EXPECT_EQ(PrintTiles(t.doc, grid(2, 2), progress), PrintResult::Cancelled);
    EXPECT_EQ(t.printer.abortedJobs(), 1);
    EXPECT_EQ(t.printer.completedJobs(), 0);
    EXPECT_TRUE(progress.controlsEnabled);
}

TEST_F(Tiling, EmptyTextOnlyWarns)
{
    // One empty line counts as no text. The warning comes before any progress call and before a
    // print job exists.
    t.doc.settings.Memo1 = {QString()};
    EXPECT_EQ(PrintTiles(t.doc, grid(2, 2), progress), PrintResult::NoText);
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_EQ(t.dialogs.messages[0].text, QStringLiteral("テキストがありません！"));
    EXPECT_TRUE(progress.calls.isEmpty());
    EXPECT_EQ(t.printer.completedJobs() + t.printer.abortedJobs(), 0);
}

TEST_F(Tiling, TheDialogsSheetIsTheSignOnTheVirtualSheet)
{
    const QImage sheet = PaintTiledSheet(t.doc, grid(3, 1), 300);
    EXPECT_EQ(sheet.width(), 300);
    // Three A4 pages side by side are 2481 × 1169 pixels, so a width of 300 gives a height of
    // about 141.
    EXPECT_NEAR(sheet.height(), 300.0 * A4Height / (3 * A4Width), 1.0);
    const QRect ink = inkBounds(sheet);
    ASSERT_FALSE(ink.isEmpty());
    // One line across a sheet three pages wide: far wider than high.
    EXPECT_GT(ink.width(), 3 * ink.height());
    // The document's own surface is left for its next repaint as it was.
    EXPECT_FALSE(t.printer.printing());
    EXPECT_EQ(t.printer.canvas().painter(), nullptr);
}
