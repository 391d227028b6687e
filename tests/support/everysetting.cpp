/*
 * Fills a test document with one fixed state: the printer first, then the window and file names,
 * the settings, the per-line table and last the colour slots. The values are written straight into
 * the caller's document, so a test can save or compare it right afterwards.
 */
#include "tests/support/everysetting.h"

#include "model/colors.h"

void changeEverySetting(TestDocument& t)
{
    // The names come first, so that index 1 has an entry to select.
    t.printer.setPrinterNames({QStringLiteral("First"), QStringLiteral("Second")}, 0);
    t.printer.setPrinterIndex(1);
    t.printer.setOrientation(QPageLayout::Portrait);
    t.printer.setPaperSize(11);
    t.view.geometry = QRect(12, 34, 900, 700);
    Document& d = t.doc;
    d.saveDialogFileName = QStringLiteral("/home/u/保存.mvf");
    d.openDialogFileName = QStringLiteral("/home/u/open.mvf");
    DocumentSettings& s = d.settings;
    s.Memo1
        = {QStringLiteral("  本日休業  "), QStringLiteral("\"quoted\""), QString(), QStringLiteral("'x'")};
    s.Font.Name = QStringLiteral("ＭＳ 明朝");
    s.Font.Style = FontStyle::Bold | FontStyle::StrikeOut;
    s.Font.Color = 0x00123456;
    d.CustomFontColor = 0x000000FF;
    s.Scolor = 15;
    s.RGfontstyle = 1;
    s.SEfont.setValue(7);
    s.CBfontshadow1 = 15;
    d.CustomShadowColor = 0x80000005;
    s.CBfontshadow2 = 6;
    s.SEfontoutline.setValue(25);
    s.displayMode = DisplayMode::Edit;
    s.RGSIZE = 1;
    s.RGSET = 2;
    s.cbai.setPosition(40);
    s.cbaiH.setPosition(30);
    s.BG = true;
    s.BGstyle = 4;
    s.BGcolor = 15;
    d.CustomBackgroundColor = 0x00ABCDEF;
    s.Penline = true;
    s.waku = 5;
    s.penstyle = 3;
    s.pencolor = 15;
    d.CustomPenColor = 0x00FF8000;
    s.penwidth.setValue(8);
    s.wakuset.setPosition(77);
    s.Penbrush = true;
    s.brushstyle = 6;
    s.brushcolor = 15;
    d.CustomBrushColor = 0x1FFFFFFF;
    s.hani = 3;
    // These numbers all differ, so two fields swapped on the way would show.
    s.haniX.setValue(11);
    s.haniY.setValue(12);
    s.haniX2.setValue(13);
    s.haniY2.setValue(14);
    s.haniw.setValue(150);
    s.haniH.setValue(160);
    s.haniC = true;
    s.SEpoint.text = QStringLiteral("250");
    s.CBlinefont = true;
    d.lineTable.setVisibleRows(4);
    // Rows count from 1. Row 1 gets colour name 3, bold, 影 and 40; row 2 gets colour name 6,
    // italic, 白 and 80. Row 4 reads lineNames()[12], so that list needs at least 13 entries, and
    // further rows would need more.
    for (int r = 1; r <= 4; ++r) {
        LineSettings row;
        row.FontName = QStringLiteral("Font %1").arg(r);
        row.FontColor = StandardColors::lineNames()[r * 3];
        row.FontBold = r % 2 ? QStringLiteral("太") : QString();
        row.FontItalic = r == 2 ? QStringLiteral("斜") : QString();
        row.FontUnderline = r == 3 ? QStringLiteral("下") : QString();
        row.FontStrikeout = r == 4 ? QStringLiteral("取") : QString();
        row.Effect = r == 1 ? QStringLiteral("影") : (r == 2 ? QStringLiteral("白") : QString());
        row.Bai = QString::number(r * 40);
        d.lineTable.setRow(r, row);
    }
    // The fill overwrites each slot, so it has to come before the single ones. Slots 0 and 5 hold
    // the same digits in upper and lower case.
    d.customColorSlots.fill(QStringLiteral("FFFFFFFF"));
    d.customColorSlots[0] = QStringLiteral("C0C0C0");
    d.customColorSlots[15] = QStringLiteral("000001");
    // Written by hand: kept as written.
    d.customColorSlots[5] = QStringLiteral("c0c0c0");
    d.customColorSlots[6] = QStringLiteral("0");
}
