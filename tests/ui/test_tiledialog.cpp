/*
 * Drives the tiling dialog through its child widgets, found by object name, and reads the outcome
 * in two places: tiles() and the settings handed to the drawing callback. The callback records
 * each call, so the last entry tells which tiling the dialog drew most recently.
 */
#include "model/pagemetrics.h"
#include "ui/tiledialog.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// A4 portrait at 100 dpi without unprintable margins.
PageMetrics a4()
{
    // 210 mm is 8.27 inches, hence 827 dots, and 297 mm gives 1169.
    PageMetrics m;
    m.DpiX = m.DpiY = 100;
    m.PhysWidth = m.PageWidth = 827;
    m.PhysHeight = m.PageHeight = 1169;
    return m;
}

} // namespace

TEST(TileDialog, ShowsTheTilingAndGivesWhatWasChosen)
{
    TileSettings initial;
    initial.overlap = 20;
    QList<TileSettings> drawn;
    const auto sheet = [&drawn](const TileSettings& tiles, int longSide) {
        drawn.append(tiles);
        return QImage(longSide, longSide, QImage::Format_RGB32);
    };
    TileDialog dialog(initial, a4(), sheet, nullptr);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(drawn.last(), initial);
    EXPECT_EQ(dialog.tiles(), initial);
    auto* count = dialog.findChild<QLabel*>(QStringLiteral("Ltiles"));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->text().startsWith(QStringLiteral("9 枚"))) << qPrintable(count->text());
    EXPECT_FALSE(dialog.findChild<QSpinBox*>(QStringLiteral("SEtileColumns"))->isEnabled());

    // Choosing the grid turns the paper list off; 3 columns by 1 row then make 3 sheets in place
    // of the 9 at the start.
    dialog.findChild<QRadioButton*>(QStringLiteral("RBtileGrid"))->click();
    dialog.findChild<QSpinBox*>(QStringLiteral("SEtileColumns"))->setValue(3);
    dialog.findChild<QSpinBox*>(QStringLiteral("SEtileRows"))->setValue(1);
    EXPECT_FALSE(dialog.findChild<QComboBox*>(QStringLiteral("CBtilePaper"))->isEnabled());
    EXPECT_TRUE(count->text().startsWith(QStringLiteral("3 枚（横 3 × 縦 1）"))) << qPrintable(count->text());
    const TileSettings chosen = dialog.tiles();
    EXPECT_TRUE(chosen.byGrid());
    EXPECT_EQ(chosen.columns, 3);
    EXPECT_EQ(chosen.rows, 1);
    // No control for the overlap was touched, so the initial 20 has to survive the change of mode.
    EXPECT_EQ(chosen.overlap, 20);
    // The sign under the sheets is drawn for the tiling shown.
    EXPECT_EQ(drawn.last(), chosen);
}
