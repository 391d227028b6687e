/*
 * Exercises the page that gives each line of the sign its own font, colour, marks and scale.
 * LineWindow puts a text in the editor, brings the page to the front and turns grid positions into
 * mouse events. The tests then follow one path: a click or drag selects cells, the panel shows a
 * row of the selection, and a change in the panel is written to the selected rows of the
 * document's line table. Positions count from 1, with 0 for the header row or column, and repaints
 * counts the preview renderings since it was last cleared.
 */
#include "model/document.h"
#include "model/linegrid.h"
#include "persist/settingsfile.h"
#include "tests/support/testwindow.h"
#include "ui/helpwindow.h"
#include "ui/linegrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Mincho = QStringLiteral("ＭＳ 明朝");
// Index of the page among the page control's tabs.
constexpr int LinePage = 2;

// The window with a sign of four lines and the page "行設定" in front.
struct LineWindow : TestWindow
{
    // The base class comes first, so the window exists when the spy attaches to it. The text is
    // set before the page comes to the front, because the page takes its rows from the text at
    // that moment. Clearing the spy last means a test counts only the repaints it causes itself.
    explicit LineWindow(const QString& text = QStringLiteral("一\n二\n三\n四"))
        : TestWindow(true, {QStringLiteral("@ＭＳ ゴシック"), QStringLiteral("ＭＳ ゴシック"), Mincho})
        , repaints(window.get(), &MainWindow::previewRendered)
    {
        QApplication::setActiveWindow(window.get());
        window->memo()->setPlainText(text);
        window->pageControl()->setCurrentIndex(LinePage);
        QApplication::processEvents();
        repaints.clear();
    }
    QSignalSpy repaints;

    LineGrid* grid() { return window->lineGrid(); }
    Document& doc() { return window->document(); }
    // Returns a copy, so a row taken before an action can be compared with the same row
    // afterwards. Row 1 is the first line of text.
    LineSettings row(int r) { return doc().lineTable.row(r); }

    // Presses and releases on the header cell of a column (row 0), of a row
    // (column 0), or the corner (both 0).
    void clickHeader(int column, int row)
    {
        // The header views leave out the grid's column 0 and row 0, so grid column 8 is section 7
        // and grid row 2 is section 1.
        QHeaderView* columns = grid()->horizontalHeader();
        QHeaderView* rows = grid()->verticalHeader();
        if (column == 0 && row == 0) {
            // The corner is the table view's only button child. The click stays near its left
            // side, because a press on the right edge drags the border of the row header column.
            auto* corner = grid()->findChild<QAbstractButton*>();
            QTest::mouseClick(corner, Qt::LeftButton, {}, QPoint(4, corner->height() / 2));
        } else if (row == 0) {
            // The middle of the section keeps clear of its borders, where a press would resize the
            // column instead of selecting it.
            const int x = columns->sectionViewportPosition(column - 1) + columns->sectionSize(column - 1) / 2;
            QTest::mouseClick(columns->viewport(), Qt::LeftButton, {}, QPoint(x, columns->height() / 2));
        } else {
            const int y = rows->sectionViewportPosition(row - 1) + rows->sectionSize(row - 1) / 2;
            QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(4, y));
        }
    }
    // In viewport coordinates. Column 3, row 2 of the grid is row 1, column 2 of the model, which
    // has no header cells.
    QPoint cellCentre(int column, int row)
    {
        return grid()->visualRect(grid()->model()->index(row - 1, column - 1)).center();
    }
    void clickCell(int column, int row)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(column, row));
    }
    // Takes points as (column, row), not pixels.
    void drag(QPoint fromCell, QPoint toCell)
    {
        QWidget* port = grid()->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, cellCentre(fromCell.x(), fromCell.y()));
        // The move is built by hand so that it carries the held left button. A move event names no
        // button of its own, and without the held one the view would not take it for a drag.
        QMouseEvent move(QEvent::MouseMove, cellCentre(toCell.x(), toCell.y()),
                         port->mapToGlobal(cellCentre(toCell.x(), toCell.y())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QTest::mouseRelease(port, Qt::LeftButton, {}, cellCentre(toCell.x(), toCell.y()));
    }
    QCheckBox* box(const char* name) { return child<QCheckBox>(name); }
};

} // namespace

TEST(LinePage, IsWiredAndItsToolButtonWorks)
{
    LineWindow w;
    EXPECT_TRUE(w.button("SBlinefont")->isEnabled());
    for (const char* name : {"CBlinefont", "Blinefontset", "SGlinefont", "LBlinefont", "LBlinefontcolor",
                             "GBlinefontstyle", "RGlinefontstyle", "GBlinefontcbai"})
        EXPECT_TRUE(w.child(name)->isEnabled()) << name;

    // The tool button and the check box are two views of one setting: switching on through the
    // button ticks the box, and switching off through the box releases the button. Each change
    // repaints the preview once, hence two.
    w.button("SBlinefont")->click();
    EXPECT_TRUE(w.box("CBlinefont")->isChecked());
    EXPECT_TRUE(w.doc().settings.CBlinefont);
    EXPECT_TRUE(w.button("SBlinefont")->isChecked());
    w.box("CBlinefont")->click();
    EXPECT_FALSE(w.doc().settings.CBlinefont);
    EXPECT_FALSE(w.button("SBlinefont")->isChecked());
    EXPECT_EQ(w.repaints.size(), 2);
}

TEST(LinePage, BroughtToTheFrontItFollowsTheTextAndFocusesTheSwitch)
{
    struct Case
    {
        const char* text;
        int rows; // with the header row
        QStringList cells;
    };
    // An empty text still has one line: two rows with the header, and one empty cell. The line
    // break that ends "one\ntwo\n" starts no further row, so it gives three rows, not four.
    const Case cases[]
        = {{"", 2, {QString()}}, {"one\ntwo\n", 3, {QStringLiteral("one"), QStringLiteral("two")}}};
    for (const Case& c : cases) {
        LineWindow w(QString::fromUtf8(c.text));
        const LineTable& table = w.doc().lineTable;
        EXPECT_EQ(table.rowCount(), c.rows) << c.text;
        // The table counts its header row and the grid does not.
        EXPECT_EQ(w.grid()->gridRowCount(), c.rows - 1) << c.text;
        for (int i = 0; i < c.cells.size(); ++i) {
            // The line's text is in column 0 of the table but is the grid's row header, so table
            // row i + 1 matches header section i.
            EXPECT_EQ(table.data(table.index(i + 1, 0)).toString(), c.cells[i]) << c.text;
            EXPECT_EQ(w.grid()->model()->headerData(i, Qt::Vertical).toString(), c.cells[i]) << c.text;
        }
        // A fresh row equals the document's defaults in every field but the text.
        LineSettings first = DefaultLineSettings(w.doc());
        first.Text = c.cells.first();
        EXPECT_EQ(w.row(1), first) << c.text;
        EXPECT_EQ(QApplication::focusWidget(), w.child("CBlinefont")) << c.text;
    }
}

TEST(LinePage, GridRowsFontPointerAndColumnWidths)
{
    LineWindow w(QStringLiteral("one\ntwo"));
    LineGrid* grid = w.grid();
    EXPECT_EQ(grid->objectName(), QStringLiteral("SGlinefont"));
    EXPECT_EQ(grid->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(grid->font().pixelSize(), 12);
    EXPECT_EQ(grid->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(grid->horizontalHeader()->height(), 20);
    for (int r = 0; r < grid->gridRowCount(); ++r)
        EXPECT_EQ(grid->rowHeight(r), 20) << r;
    EXPECT_EQ(grid->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("横方向"));

    // One sample for each grid column from 0, the row header, to 8. A column is as wide as its
    // sample in the grid's font plus 4 pixels.
    const QStringList samples = {
        QStringLiteral("用紙用紙用紙"), QStringLiteral("ＭＳ ゴシックの他"),
        QStringLiteral("色色色色"),     QStringLiteral("太"),
        QStringLiteral("斜"),           QStringLiteral("下"),
        QStringLiteral("取"),           QStringLiteral("効"),
        QStringLiteral("横方向"),
    };
    const QFontMetrics metrics(grid->font());
    // A width the user dragged lasts until the table is cleared.
    grid->setGridColumnWidth(1, 300);
    grid->setGridColumnWidth(0, 10);
    ClearLineTable(w.doc());
    for (int c = 0; c < samples.size(); ++c)
        EXPECT_EQ(grid->gridColumnWidth(c), metrics.horizontalAdvance(samples[c]) + 4) << c;
}

TEST(LinePage, HeaderAndCornerClicksSelectRowsColumnsOrEverything)
{
    struct Case
    {
        const char* press;
        int column;
        int row;
        LineGridSelection selection;
    };
    // A selection reads as first and last column, first and last row, then the column and row of
    // the current cell. Row header 2 therefore gives columns 1 to 8, rows 2 to 2, current cell (1,
    // 2).
    const Case cases[] = {
        {"row header 2", 0, 2, {1, 8, 2, 2, 1, 2}},
        {"column header 横方向", 8, 0, {8, 8, 1, 4, 8, 1}},
        {"corner <全選択>", 0, 0, {1, 8, 1, 4, 1, 1}},
    };
    for (const Case& c : cases) {
        LineWindow w;
        // Moves the selection away first, so the expected one must come from the header click.
        w.clickCell(3, 3);
        w.clickHeader(c.column, c.row);
        EXPECT_EQ(w.grid()->gridSelection(), c.selection) << c.press;
        // A point just inside the column header belongs to row 0, so the answer is column 1, row
        // 0.
        EXPECT_EQ(w.grid()->cellAt(w.grid()->horizontalHeader()->geometry().topLeft() + QPoint(2, 2)),
                  QPoint(1, 0));
    }
}

TEST(LinePage, ARowHeaderThenBoldChangesThatRowOnly)
{
    // The row is changed whether line settings are in use or not, but the preview is repainted
    // only while they are.
    for (const bool linesOn : {false, true}) {
        LineWindow w;
        if (linesOn)
            w.box("CBlinefont")->click();
        const LineSettings others[] = {w.row(1), w.row(3), w.row(4)};
        w.clickHeader(0, 2);
        // Turning the switch on has already repainted once, and that must not count for the bold
        // mark.
        w.repaints.clear();
        w.box("CBlinefontbold")->click();
        EXPECT_EQ(w.row(2).FontBold, QStringLiteral("太"));
        EXPECT_EQ(w.row(1), others[0]);
        EXPECT_EQ(w.row(3), others[1]);
        EXPECT_EQ(w.row(4), others[2]);
        EXPECT_EQ(w.repaints.size(), linesOn ? 1 : 0);
        // The grid shows the mark.
        EXPECT_EQ(w.grid()->model()->index(1, 2).data().toString(), QStringLiteral("太"));
    }
}

// The counterpart of the row header test: there the selection spans columns 1 to 8 and bold
// reaches the row, here it covers the font column alone and bold must reach none.
TEST(LinePage, AFontCellAloneSelectedThenBoldChangesNoRow)
{
    LineWindow w;
    w.clickCell(1, 2);
    ASSERT_EQ(w.grid()->gridSelection(), (LineGridSelection{1, 1, 2, 2, 1, 2}));
    QList<LineSettings> before;
    for (int r = 1; r <= 4; ++r)
        before.append(w.row(r));
    w.box("CBlinefontbold")->click();
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(w.row(r), before[r - 1]) << r;
}

TEST(LinePage, ADoubleClickOnTheScaleGroupOrItsLabelSetsEveryScaleTo100)
{
    for (const char* target : {"GBlinefontcbai", "Llinefontcbai"}) {
        LineWindow w;
        // Selects the scale column in all four rows, so the one move of the bar sets each of them
        // to 150. Row 3 stands for the rest, and the double click then has something to undo.
        w.clickHeader(8, 0);
        w.child<QScrollBar>("SElinefont2")->setValue(150);
        ASSERT_EQ(w.row(3).Bai, QStringLiteral("150"));
        QTest::mouseDClick(w.child(target), Qt::LeftButton, {}, QPoint(3, 3));
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(w.row(r).Bai, QStringLiteral("100")) << target << r;
        // The bar and its label have to follow the table, not just the rows.
        EXPECT_EQ(w.child<QScrollBar>("SElinefont2")->value(), 100) << target;
        EXPECT_EQ(w.child<QLabel>("Llinefontcbai")->text(), QStringLiteral("100%")) << target;
    }
}

TEST(LinePage, AScaleOf250FromAFileIsShownAs200AndKept)
{
    LineWindow w;
    ASSERT_TRUE(LoadSettingsFile(w.doc(), QStringLiteral(MIVRO_TEST_DATA "/settings/lfont_bai_250.mvf"),
                                 LoadMode::OpenDocument));
    w->pageControl()->setCurrentIndex(LinePage);
    QApplication::processEvents();
    w.clickHeader(0, 1);
    // The bar ends at 200 and the label agrees with it, while the table still holds 250. Showing a
    // row must not write the bar's limited value back.
    EXPECT_EQ(w.child<QScrollBar>("SElinefont2")->value(), 200);
    EXPECT_EQ(w.child<QLabel>("Llinefontcbai")->text(), QStringLiteral("200%"));
    EXPECT_EQ(w.row(1).Bai, QStringLiteral("250"));
    EXPECT_EQ(w.child<QComboBox>("LBlinefontcolor")->currentText(), QStringLiteral("赤色"));
    // Row 2 in its own scale.
    w.clickCell(8, 2);
    EXPECT_EQ(w.child<QScrollBar>("SElinefont2")->value(), 40);
    // Checked again after leaving the row, since moving to another one sets the bar from 200 to 40
    // and that change must not reach row 1.
    EXPECT_EQ(w.row(1).Bai, QStringLiteral("250"));
}

TEST(LinePage, ADragShowsTheTopRowAndWritesNothing)
{
    LineWindow w;
    // Row 1 gets bold and the third style, then a click in row 4 makes the panel show a row
    // without bold. The ticked box after the drag can therefore only come from row 1.
    w.clickHeader(0, 1);
    w.box("CBlinefontbold")->click();
    w.child<QRadioButton>("RGlinefontstyleItem2")->click();
    w.clickCell(1, 4);
    ASSERT_FALSE(w.box("CBlinefontbold")->isChecked());
    const LineSettings before[] = {w.row(1), w.row(2), w.row(3)};

    w.drag({1, 1}, {8, 3});
    // The current cell is where the drag ended, (8, 3), yet the panel shows the top row, 1.
    EXPECT_EQ(w.grid()->gridSelection(), (LineGridSelection{1, 8, 1, 3, 8, 3}));
    EXPECT_TRUE(w.box("CBlinefontbold")->isChecked());
    EXPECT_TRUE(w.child<QRadioButton>("RGlinefontstyleItem2")->isChecked());
    // The panel's controls change while three rows are selected. Had those changes counted as
    // input, row 1's bold would have spread to rows 2 and 3.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(w.row(r), before[r - 1]) << r;
    EXPECT_TRUE(w.row(2).FontBold.isEmpty());

    // The keyboard moves the current cell, and the panel shows its row.
    w.clickCell(1, 1);
    // From row 1, which is bold, to row 2, which is not, so the box must lose its tick.
    QTest::keyClick(w.grid(), Qt::Key_Down);
    EXPECT_EQ(w.grid()->gridSelection().top, 2);
    EXPECT_FALSE(w.box("CBlinefontbold")->isChecked());
}

TEST(LinePage, TheOtherColourOpensNoDialog)
{
    LineWindow w;
    w.clickHeader(0, 0);
    auto* colors = w.child<QComboBox>("LBlinefontcolor");
    ASSERT_EQ(colors->count(), 16);
    colors->setCurrentIndex(15);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to stand for picking the last of the 16 entries.
    Q_EMIT colors->activated(15);
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(w.row(r).FontColor, QStringLiteral("「その他」の色")) << r;
    EXPECT_TRUE(w.dialogs.colorRequests.isEmpty());
}

TEST(LinePage, AFontClickedAgainGoesToTheRowsSelectedSince)
{
    LineWindow w;
    auto* fonts = w.child<QListWidget>("LBlinefont");
    w.clickHeader(0, 1);
    // value(0) gives null when the font is not in the list, which the assertion turns into a plain
    // failure.
    QListWidgetItem* mincho = fonts->findItems(Mincho, Qt::MatchExactly).value(0);
    ASSERT_NE(mincho, nullptr);
    QTest::mouseClick(fonts->viewport(), Qt::LeftButton, {}, fonts->visualItemRect(mincho).center());
    EXPECT_EQ(w.row(1).FontName, Mincho);
    EXPECT_NE(w.row(2).FontName, Mincho);
    // The column header shows row 1 (this font), and a click on it gives it to every row.
    w.clickHeader(1, 0);
    // The item is current already, so the next click changes nothing in the list itself. The font
    // must be applied on the click, not on a change of the current item.
    ASSERT_EQ(fonts->currentItem(), mincho);
    QTest::mouseClick(fonts->viewport(), Qt::LeftButton, {}, fonts->visualItemRect(mincho).center());
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(w.row(r).FontName, Mincho) << r;
}

TEST(LinePage, ColumnBordersOfTheHeaderRowResizeWithoutSelecting)
{
    LineWindow w;
    w.clickCell(2, 2);
    const LineGridSelection before = w.grid()->gridSelection();
    QHeaderView* columns = w.grid()->horizontalHeader();
    // Grid column 2 is header section 1, because grid column 0 is the row header.
    const int width = w.grid()->gridColumnWidth(2);
    // The last pixel of the section, where a press takes hold of the border. Dragging it 30 pixels
    // must widen the column by 30.
    const int border = columns->sectionViewportPosition(1) + columns->sectionSize(1) - 1;
    QTest::mousePress(columns->viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 30, 10),
                     columns->viewport()->mapToGlobal(QPointF(border + 30, 10)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(columns->viewport(), &move);
    QTest::mouseRelease(columns->viewport(), Qt::LeftButton, {}, QPoint(border + 30, 10));
    EXPECT_EQ(w.grid()->gridColumnWidth(2), width + 30);
    // The press began inside a header section, yet no column may become selected.
    EXPECT_EQ(w.grid()->gridSelection(), before);

    // The border of the row header column, at the corner's right edge.
    auto* corner = w.grid()->findChild<QAbstractButton*>();
    // The row header's width is grid column 0, and its border is dragged on the corner button
    // instead of the header view.
    const int rowHeader = w.grid()->gridColumnWidth(0);
    const QPoint edge(corner->width() - 1, 10);
    QTest::mousePress(corner, Qt::LeftButton, {}, edge);
    QMouseEvent widen(QEvent::MouseMove, QPointF(edge + QPoint(20, 0)),
                      corner->mapToGlobal(QPointF(edge + QPoint(20, 0))), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(corner, &widen);
    QTest::mouseRelease(corner, Qt::LeftButton, {}, edge + QPoint(20, 0));
    EXPECT_EQ(w.grid()->gridColumnWidth(0), rowHeader + 20);
    EXPECT_EQ(w.grid()->gridSelection(), before);
}

TEST(LinePage, LabelsGiveTheFocusToTheirListsAndTabGoesThroughThePage)
{
    LineWindow w;
    // The letters belong to the labels beside the two lists, and each passes the focus on to its
    // list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.child("LBlinefont"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.child("LBlinefontcolor"));

    w.child("CBlinefont")->setFocus();
    QStringList order;
    // The name is noted before Tab is pressed, so eleven rounds record the switch and the ten
    // controls after it.
    for (int i = 0; i < 11; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order,
              (QStringList{"CBlinefont", "Blinefontset", "SGlinefont", "LBlinefont", "LBlinefontcolor",
                           "CBlinefontbold", "CBlinefontitalic", "CBlinefontunderline", "CBlinefontstrikeout",
                           "RGlinefontstyleItem0", "SElinefont2"}));
}

TEST(LinePage, ResetAllGivesTheDocumentsSettingsBack)
{
    LineWindow w;
    // The corner selects everything, so italic and the scale of 30 go to all four rows and the
    // reset has work in each.
    w.clickHeader(0, 0);
    w.box("CBlinefontitalic")->click();
    w.child<QScrollBar>("SElinefont2")->setValue(30);
    w.repaints.clear();
    w.child<QPushButton>("Blinefontset")->click();
    for (int r = 1; r <= 4; ++r) {
        EXPECT_TRUE(w.row(r).FontItalic.isEmpty()) << r;
        EXPECT_EQ(w.row(r).Bai, QStringLiteral("100")) << r;
    }
    EXPECT_FALSE(w.box("CBlinefontitalic")->isChecked());
    EXPECT_EQ(w.child<QScrollBar>("SElinefont2")->value(), 100);
    // The whole reset repaints once, not once for each row or field, and does so even though the
    // line settings are switched off here.
    EXPECT_EQ(w.repaints.size(), 1);
}

TEST(LinePage, F1OnEachControlOpensTheLineSettingsTopic)
{
    LineWindow w;
    // The grid and the reset button share a context; the other controls have one each.
    const std::pair<const char*, int> controls[] = {
        {"CBlinefont", 10002},           {"SGlinefont", 10003},      {"Blinefontset", 10003},
        {"LBlinefont", 10004},           {"LBlinefontcolor", 10005}, {"CBlinefontbold", 10006},
        {"RGlinefontstyleItem1", 10007}, {"SElinefont2", 10008},
    };
    HelpWindow* help = w->helpWindow();
    for (const auto& [name, context] : controls) {
        QWidget* control = w.child(name);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        EXPECT_TRUE(help->isVisible()) << name;
        // The topic is compared with the one for the control's own context. The next check on the
        // file name makes sure that this is the line settings page, not just two equal answers.
        EXPECT_EQ(help->currentTopic(), help->topicForContext(context)) << name;
        EXPECT_TRUE(help->currentTopic().toString().endsWith(QStringLiteral("linesettings.html"))) << name;
    }
    // Closes the help window, which has stayed open through the loop, before the main window goes.
    help->quit();
}
