#include "model/document.h"
#include "model/linerules.h"
#include "render/preview.h"
#include "render/previewcopies.h"
#include "tests/support/imageprobes.h"
#include "tests/support/recordingview.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testprinter.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace imageprobes;

class Preview : public ::testing::Test
{
protected:
    Preview()
    {
        // A4 portrait at 100 dpi; the 420-pixel panel gives a box 400 high.
        printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
        printer.setFonts({QStringLiteral("IPAGothic"), QStringLiteral("@IPAGothic")});
        doc.settings.Font.Name = QStringLiteral("IPAGothic");
    }

    // The preview box's pixels between two printer y coordinates, across the sheet.
    QRect band(int top, int bottom) const
    {
        const double ratio = doc.PreviewRatio * doc.previewImage.devicePixelRatio();
        return QRect(0, int(top * ratio), doc.previewImage.width(), int((bottom - top) * ratio));
    }

    TestPrinter printer;
    RecordingView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
};

TEST_F(Preview, DrawsTheSheetAtTheBoxSize)
{
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    RenderPreview(doc);

    EXPECT_EQ(doc.previewImage.size(), doc.previewSize);
    EXPECT_EQ(doc.previewSize.height(), 400);
    EXPECT_GT(inkedPixels(doc.previewImage, doc.previewImage.rect()), 0);
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);
    EXPECT_EQ(view.count(QStringLiteral("updateEditorStatus")), 1);
}

TEST_F(Preview, HigherPixelRatioDrawsTheSameSheetFiner)
{
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    RenderPreview(doc);
    const QRect single = inkBounds(doc.previewImage);
    const QSize singleSize = doc.previewImage.size();

    doc.previewPixelRatio = 2.0;
    RenderPreview(doc);

    EXPECT_EQ(doc.previewImage.size(), singleSize * 2);
    EXPECT_EQ(doc.previewImage.devicePixelRatio(), 2.0);
    EXPECT_EQ(doc.previewSize, singleSize);
    // The text stands in the same place, drawn with twice the pixels.
    const QRect twice = inkBounds(doc.previewImage);
    EXPECT_NEAR(twice.left(), 2 * single.left(), 3);
    EXPECT_NEAR(twice.top(), 2 * single.top(), 3);
    EXPECT_NEAR(twice.width(), 2 * single.width(), 4);
    EXPECT_NEAR(twice.height(), 2 * single.height(), 4);
}

TEST_F(Preview, SuppressedRepaintLeavesTheBoxAlone)
{
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    doc.previewImage = QImage(10, 10, QImage::Format_RGB32);
    doc.previewImage.fill(Qt::red);
    const qint64 before = doc.previewImage.cacheKey();
    doc.RepaintSuppressed = true;

    RenderPreview(doc);

    EXPECT_EQ(doc.previewImage.cacheKey(), before);
    EXPECT_EQ(doc.previewImage.pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_TRUE(doc.labels.isEmpty());
    EXPECT_EQ(dialogs.busyChanges, 0);
}

TEST_F(Preview, EmptyTextShowsFrameAndTheSpacesUnderline)
{
    doc.settings.Penline = true;
    doc.settings.penwidth.text = QString(); // taken as 1
    for (const QStringList& empty : {QStringList{}, QStringList{QString()}}) {
        SCOPED_TRACE(empty.size());
        doc.settings.Memo1 = empty;

        doc.settings.Font.Style = {};
        RenderPreview(doc);
        const QImage plain = doc.previewImage.copy();
        doc.settings.Font.Style = FontStyle::Underline;
        view.clearCalls();
        RenderPreview(doc);
        const QImage underlined = doc.previewImage;

        // The editor is still empty, and one drawing was made.
        EXPECT_EQ(doc.settings.Memo1, empty);
        EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 1);
        EXPECT_EQ(doc.settings.penwidth.text, QStringLiteral("1"));

        // The frame runs round the print area: the box's edge rows are inked.
        EXPECT_GT(inkedPixels(plain, QRect(0, 0, plain.width(), 2)), plain.width() / 2);
        // Inside it the plain space leaves the sheet white; the underlined one
        // draws a line across the middle band.
        const QRect inside = plain.rect().adjusted(4, 4, -4, -4);
        EXPECT_EQ(inkedPixels(plain, inside), 0);
        EXPECT_GT(inkedPixels(underlined, inside), 0);
    }
}

TEST_F(Preview, PerLineRowsGiveEachLineItsFontAndEffect)
{
    doc.settings.Memo1 = {QStringLiteral("本日"), QStringLiteral("休業"), QStringLiteral("です")};
    doc.settings.CBlinefont = true;
    doc.settings.CBfontshadow1 = 9; // red shadows
    doc.settings.SEfont.text = QStringLiteral("3");
    RenderPreview(doc); // fills the rows from the document
    for (int r = 1; r <= 3; ++r)
        ASSERT_EQ(doc.lineTable.row(r).FontName, QStringLiteral("IPAGothic"));
    LineSettings row2 = doc.lineTable.row(2);
    row2.FontName = QStringLiteral("@IPAGothic");
    row2.Effect = QStringLiteral("影");
    doc.lineTable.setRow(2, row2);

    RenderPreview(doc);

    // Red appears in line 2's band only (the rows split the area in three;
    // the shadow falls down and to the right, at most 12 pixels).
    const int third = doc.printArea.Bottom / 3;
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; };
    EXPECT_EQ(countPixels(doc.previewImage, band(0, third), red), 0);
    EXPECT_GT(countPixels(doc.previewImage, band(third, 2 * third), red), 0);
    EXPECT_EQ(countPixels(doc.previewImage, band(2 * third + 20, doc.printArea.Bottom), red), 0);

    // Line 2 alone takes the row's face: with the plain face in row 2 only
    // its band changes.
    const QImage vertical = doc.previewImage.copy();
    row2.FontName = QStringLiteral("IPAGothic");
    doc.lineTable.setRow(2, row2);
    RenderPreview(doc);
    EXPECT_EQ(vertical.copy(band(0, third)), doc.previewImage.copy(band(0, third)));
    EXPECT_NE(vertical.copy(band(third, 2 * third)), doc.previewImage.copy(band(third, 2 * third)));
    EXPECT_EQ(vertical.copy(band(2 * third + 20, doc.printArea.Bottom)),
              doc.previewImage.copy(band(2 * third + 20, doc.printArea.Bottom)));
}

TEST_F(Preview, ScaleLabels)
{
    const struct
    {
        int cbai, cbaiMax, cbaiH, wakuset;
        const char *lbai2, *lbaiH, *lwakuset2;
    } cases[] = {
        {100, 100, 0, 100, "100%", "100%", "100%"},
        {50, 100, 30, 1, "50%", "70%", "1%"},
        // Halves go to the even neighbour.
        {1, 200, 0, 100, "0%", "100%", "100%"},
        {3, 200, 0, 100, "2%", "100%", "100%"},
    };
    doc.settings.Memo1 = {QStringLiteral("a")};
    for (const auto& c : cases) {
        doc.settings.cbai = ScrollBar{c.cbai, 1, c.cbaiMax};
        doc.settings.cbaiH.position = c.cbaiH;
        doc.settings.wakuset.position = c.wakuset;
        RenderPreview(doc);
        EXPECT_EQ(view.labels.value(QStringLiteral("Lbai2")), QString::fromUtf8(c.lbai2)) << c.cbai;
        EXPECT_EQ(view.labels.value(QStringLiteral("LbaiH")), QString::fromUtf8(c.lbaiH)) << c.cbaiH;
        EXPECT_EQ(view.labels.value(QStringLiteral("Lwakuset2")), QString::fromUtf8(c.lwakuset2))
            << c.wakuset;
    }
}

TEST_F(Preview, FontBoxShowsTheDocumentFontOnlyWhenListed)
{
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    const struct
    {
        const char* font;
        const char* shown;
    } cases[] = {
        {"IPAGothic", "IPAGothic"},
        {"Some Missing Face", ""},
    };
    for (const auto& c : cases) {
        doc.settings.Font.Name = QString::fromUtf8(c.font);
        RenderPreview(doc);
        EXPECT_EQ(view.fontBoxText, QString::fromUtf8(c.shown)) << c.font;
    }
    // The missing face is still drawn with.
    EXPECT_GT(inkedPixels(doc.previewImage, doc.previewImage.rect()), 0);
}

TEST_F(Preview, MeasuresAtThePrintersVerticalResolution)
{
    const struct
    {
        int logPixelsY;
        int expected;
    } cases[] = {{300, 300}, {0, 96}};
    doc.settings.Memo1 = {QStringLiteral("a")};
    for (const auto& c : cases) {
        printer.setDeviceCap(DeviceCap::LogPixelsY, c.logPixelsY);
        printer.canvas().setResolution(1, 1);
        RenderPreview(doc);
        EXPECT_EQ(printer.canvas().dpiY(), c.expected) << c.logPixelsY;
    }
}

TEST_F(Preview, RestoresTheNormalPointer)
{
    dialogs.setBusy(true);
    doc.settings.Memo1 = {QStringLiteral("a")};
    RenderPreview(doc);
    EXPECT_FALSE(dialogs.busy);
}

} // namespace

// Without a window (the command line's verbs) a repaint lays out the print
// area and the box as any repaint does, and leaves the picture alone until
// the picture itself is exported.
TEST(PreviewWithoutWindow, LaysOutTheSheetWithoutDrawingIt)
{
    struct LayoutOnlyView : RecordingView
    {
        bool drawsPreview() const override { return false; }
    };
    TestPrinter printer;
    printer.setSheet(100, 827, 1169, 0, 0, 827, 1169);
    LayoutOnlyView view;
    ScriptedDialogs dialogs;
    Document doc{printer, view, dialogs};
    doc.settings.Memo1 = {QStringLiteral("本日休業")};
    doc.settings.penwidth.text.clear();
    doc.previewImage = QImage(10, 10, QImage::Format_RGB32);
    doc.previewImage.fill(Qt::red);
    const qint64 before = doc.previewImage.cacheKey();

    RenderPreview(doc);

    EXPECT_EQ(doc.previewSize.height(), 400);
    EXPECT_GT(doc.PreviewRatio, 0.0);
    EXPECT_GT(doc.printArea.Right, doc.printArea.Left);
    EXPECT_EQ(doc.settings.penwidth.text, QStringLiteral("1"));
    EXPECT_EQ(doc.previewImage.cacheKey(), before);
    EXPECT_EQ(view.count(QStringLiteral("previewImageChanged")), 0);
}

// A sheet drawn a band of rows at a time is the whole box drawn at once,
// pixel for pixel, whatever it holds and wherever a band boundary falls
// (through a letter, its outline, a frame or a pattern). Bands are a
// multiple of the patterns' period of eight rows high.
TEST_F(Preview, BandsAreTheRowsOfTheWholeBox)
{
    struct Case
    {
        const char* name;
        std::function<void(Document&)> set;
    };
    const Case cases[] = {
        {"plain", [](Document&) {}},
        {"outlined",
         [](Document& d) {
             d.settings.RGfontstyle = 2;
             d.settings.SEfontoutline.text = QStringLiteral("30");
         }},
        {"red shadow",
         [](Document& d) {
             d.settings.RGfontstyle = 1;
             d.settings.CBfontshadow1 = 9;
             d.settings.SEfont.text = QStringLiteral("3");
         }},
        {"frame and patterns",
         [](Document& d) {
             d.settings.Penline = true;
             d.settings.waku = 4;
             d.settings.penwidth.text = QStringLiteral("3");
             d.settings.Penbrush = true;
             d.settings.brushstyle = 4;
             d.settings.BG = true;
             d.settings.BGstyle = 3;
             d.settings.BGcolor = 5;
         }},
        {"lines of their own",
         [](Document& d) {
             d.settings.CBlinefont = true;
             RenderPreview(d); // fills the rows from the document
             LineSettings row = d.lineTable.row(2);
             row.FontName = QStringLiteral("@IPAGothic");
             row.Effect = LineMarks::outline();
             row.FontColor = QStringLiteral("青色");
             d.lineTable.setRow(2, row);
         }},
        {"empty text", [](Document& d) { d.settings.Memo1 = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView caseView;
        ScriptedDialogs caseDialogs;
        Document d{printer, caseView, caseDialogs};
        d.settings.Font.Name = QStringLiteral("IPAGothic");
        d.settings.Memo1 = {QStringLiteral("本日休業"), QStringLiteral("Étude"), QStringLiteral("です")};
        c.set(d);
        RenderPreview(d);
        const QImage whole = d.previewImage.copy();
        ASSERT_EQ(PreviewDeviceSize(d), whole.size());
        for (const int rows : {64, 136}) {
            SCOPED_TRACE(rows);
            PreviewBands bands(d);
            QImage joined(whole.size(), QImage::Format_RGB32);
            QImage band(whole.width(), rows, QImage::Format_RGB32);
            for (int top = 0; top < whole.height(); top += rows) {
                bands.draw(band, top);
                QPainter p(&joined);
                p.drawImage(QPoint(0, top), band);
            }
            EXPECT_EQ(joined, whole);
        }
    }
}

// Typing into an outlined sign and taking it back: each repaint, drawn
// partly from the lines kept of the repaints before, looks as the same
// sign drawn with nothing kept.
TEST_F(Preview, AnOutlinedSignEditedLooksAsDrawnAfresh)
{
    doc.settings.RGfontstyle = 2;
    doc.settings.SEfontoutline.text = QStringLiteral("10");
    doc.settings.Font.Color = 0x000000FF;
    const QStringList sign = {QStringLiteral("本日1番の売出し"), QStringLiteral("本日2番の売出し"),
                              QStringLiteral("本日3番の売出し")};
    QStringList typed = sign;
    typed[1] += QStringLiteral("で");
    const auto drawn = [this](const QStringList& lines, bool afresh) {
        if (afresh)
            ForgetOutlinedPictures();
        doc.settings.Memo1 = lines;
        RenderPreview(doc);
        return doc.previewImage.copy();
    };
    const QImage fresh = drawn(sign, true);
    const QImage freshTyped = drawn(typed, true);
    ForgetOutlinedPictures();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(drawn(sign, false), fresh);
        EXPECT_EQ(drawn(typed, false), freshTyped);
    }
    EXPECT_NE(fresh, freshTyped);
}
