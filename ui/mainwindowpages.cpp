// The six settings pages of the main window and their controls.
#include "model/colors.h"
#include "model/document.h"
#include "model/settingstable.h"
#include "platform/fontlist.h"
#include "platform/printer.h"
#include "ui/colorlist.h"
#include "ui/commandtables.h"
#include "ui/linegrid.h"
#include "ui/mainwindow.h"
#include "ui/settingcontrols.h"
#include "ui/statuspanels.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

// Fits out a widget just created and hands the same pointer back, typed as it came, so that
// creation and placing fit in one expression. The name given here is what findChild, the settings
// table and the tab order lists go by, so a renamed control has to be renamed in those places too.
template <typename W>
W* place(W* w, const char* name, int x, int y, int width, int height, const char* hint = nullptr,
         int helpContext = 0)
{
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(x, y, width, height);
    if (hint) {
        // "short|long"; a hint without "|" is both. The pages' controls show
        // no tooltip, only the long hint in the status bar.
        const QString text = QString::fromUtf8(hint);
        // Without a "|" indexOf gives -1, so mid(0) keeps the whole hint. A hint that starts with
        // the bar, as "|各行の…" on the style page, gives 0, and mid(1) drops just the bar.
        w->setStatusTip(text.mid(text.indexOf(u'|') + 1));
    }
    // 0 stands for no help topic; the property is then left unset.
    if (helpContext)
        w->setProperty("helpContext", helpContext);
    return w;
}

// Makes a caption as large as its text. Captions that no code looks up pass a null name and keep
// an empty object name.
QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (name)
        l->setObjectName(QString::fromUtf8(name));
    // The move below reckons with the label's width, so the size has to be settled first.
    l->adjustSize();
    // A caption wider here than on the design's font keeps inside its box.
    l->move(qMax(0, qMin(x, parent->width() - l->width())), y);
    // The "&" letter in a caption works as a shortcut only when the label has a buddy to give the
    // focus to. The buddy must therefore exist before its caption is made.
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QGroupBox* group(QWidget* parent, const char* name, const char* title, int x, int y, int w, int h,
                 const char* hint = nullptr, int helpContext = 0)
{
    return place(new QGroupBox(QString::fromUtf8(title), parent), name, x, y, w, h, hint, helpContext);
}

// A radio group: the items share the rows (and columns) of the box evenly.
QGroupBox* radioGroup(QWidget* parent, const char* name, const char* title, const QStringList& items,
                      int columns, int x, int y, int w, int h, const char* hint, int helpContext)
{
    QGroupBox* box = group(parent, name, title, x, y, w, h, hint, helpContext);
    // Rounded up, so that a last, partly filled column still has its place: 5 items in 2 columns
    // give (5 + 1) / 2 = 3 rows.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    const int top = 16;
    // 16 pixels at the top are left to the title and 4 to the bottom edge. A box 81 high with 3
    // rows gives 61 / 3 = 20 pixels a row. An empty item list counts as one row, which avoids a
    // division by zero.
    const int rowHeight = (h - top - 4) / qMax(1, rows);
    const int columnWidth = (w - 16) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        // The index in the name is the item's place in the list: the second item of RGSIZE is
        // RGSIZEItem1.
        button->setObjectName(QStringLiteral("%1Item%2").arg(QString::fromUtf8(name)).arg(i));
        // Items run down a column before the next one starts. In a box 337 wide with 5 items in 2
        // columns, a column is 160 wide; item 3 has 3 / 3 = 1 and 3 % 3 = 0, so it heads the
        // second column at x = 168, y = 16. Tall rows spread the buttons apart but don't make them
        // higher than 18.
        button->setGeometry(8 + (i / rows) * columnWidth, top + (i % rows) * rowHeight, columnWidth - 4,
                            qMin(rowHeight, 18));
    }
    return box;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, bool editable, int x, int y,
                 int w, int h, const char* hint, int helpContext = 0)
{
    auto* box = place(new QComboBox(parent), name, x, y, w, h, hint, helpContext);
    box->setEditable(editable);
    // Filling an empty box makes its first entry current. In buildPage this happens before the
    // handlers are bound, so it changes no setting.
    box->addItems(items);
    return box;
}

// An owner-drawn colour list of the 16 colour names.
ColorList* colorList(QWidget* parent, const char* name, int x, int y, int w, int h, const char* hint,
                     int helpContext = 0)
{
    return place(new ColorList(StandardColors::names(), parent), name, x, y, w, h, hint, helpContext);
}

QSpinBox* spin(QWidget* parent, const char* name, int minimum, int maximum, int value, int x, int y, int w,
               const char* hint, int helpContext = 0)
{
    auto* box = place(new QSpinBox(parent), name, x, y, w, 21, hint, helpContext);
    // Range before value: setValue clamps to the range in force, and a new spin box has 0 to 99.
    // The other way round, a starting value of 150 would be cut to 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QScrollBar* scrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int minimum,
                      int maximum, int position, int x, int y, int w, int h, const char* hint,
                      int helpContext = 0)
{
    auto* bar = place(new QScrollBar(orientation, parent), name, x, y, w, h, hint, helpContext);
    // As in spin(), the range has to be in place before the position is set, or the position is
    // clamped to the default range.
    bar->setRange(minimum, maximum);
    // A click beside the slider moves by 10; a caller that wants another step sets it afterwards,
    // as buildLinePage does.
    bar->setPageStep(10);
    bar->setValue(position);
    // A stop of the keyboard order, moved with the arrow keys.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// Looks up a row that has to exist: the name must be one the settings table knows, since the row
// is handed on as a reference and there is no result for "not found".
const SettingRow& settingRow(const char* name)
{
    const SettingRow* row = FindSetting(QLatin1String(name));
    Q_ASSERT(row);
    return *row;
}

// A number box of the settings table: range and value are the row's.
QSpinBox* settingSpin(const Document& doc, QWidget* parent, const char* name, int x, int y, int w,
                      const char* hint, int helpContext)
{
    // One name serves as the key of the table row and as the widget's object name. That is how
    // takeSetting gets from a changed control back to its setting.
    const SettingRow& row = settingRow(name);
    const auto [minimum, maximum] = ControlRange(doc, row);
    return spin(parent, name, minimum, maximum, static_cast<int>(SettingValue(doc, row)), x, y, w, hint,
                helpContext);
}

QScrollBar* settingScrollBar(const Document& doc, QWidget* parent, const char* name,
                             Qt::Orientation orientation, int x, int y, int w, int h, const char* hint,
                             int helpContext)
{
    // Range and position come from the document at the time of building, as in settingSpin; later
    // changes of the document don't reach the bar by this route.
    const SettingRow& row = settingRow(name);
    const auto [minimum, maximum] = ControlRange(doc, row);
    return scrollBar(parent, name, orientation, minimum, maximum, static_cast<int>(SettingValue(doc, row)), x,
                     y, w, h, hint, helpContext);
}

QCheckBox* check(QWidget* parent, const char* name, const char* text, int x, int y, int w,
                 const char* hint = nullptr, int helpContext = 0)
{
    // The box is made before it is placed, because its minimum width can be asked for only once it
    // has its caption and font.
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    // As wide as its caption needs, where the design's font needed less.
    return place(box, name, x, y, qMax(w, box->minimumSizeHint().width()), 17, hint, helpContext);
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h,
                    const char* hint, int helpContext = 0)
{
    return place(new QPushButton(QString::fromUtf8(text), parent), name, x, y, w, h, hint, helpContext);
}

// Sorts a list of its own, so the printer's list keeps its order. The font page and the line page
// both fill from here and so show the fonts in the same order.
QStringList sortedFonts(const Document& doc)
{
    QStringList fonts = doc.printer().fonts();
    std::sort(fonts.begin(), fonts.end(), fontNameLess);
    return fonts;
}

// Whole entries only: the list is a whole number of rows high, at most its
// place's height.
void showWholeEntries(QListWidget* list)
{
    list->setUniformItemSizes(true);
    // An empty list has no row to measure; the height of its font stands in for it.
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : list->fontMetrics().height();
    const int frame = 2 * list->frameWidth();
    // With a frame of 2 in all and rows of 16, a list 136 high has room for 134 / 16 = 8 rows and
    // becomes 2 + 8 * 16 = 130 high. At least one row is kept. The list must be filled before this
    // runs, or the row height is not that of its entries.
    list->resize(list->width(), frame + qMax(1, (list->height() - frame) / qMax(1, row)) * qMax(1, row));
}

// The keyboard order of a page's controls, as named; a radio group stands for
// its items.
void setPageTabOrder(QWidget* page, const QStringList& names)
{
    // The names are first spread out into single widgets, then linked pair by pair. Each name must
    // belong to a control that already exists below the page, so this comes last in a page's
    // builder.
    QList<QWidget*> chain;
    for (const QString& name : names) {
        auto* control = page->findChild<QWidget*>(name);
        Q_ASSERT(control);
        // Only a radio group has radio buttons as direct children; any other control gives an
        // empty list and joins the chain itself.
        const QList<QRadioButton*> items = control->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (items.isEmpty())
            chain.append(control);
        else
            chain.append(QList<QWidget*>(items.begin(), items.end()));
    }
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

// Stacks three strips without gaps: the tool bar, the body with the editor, and the status line.
// The layout places the strips, while the editor keeps a fixed place inside the body.
void MainWindow::buildTextPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QFrame(page);
    bar->setObjectName(QStringLiteral("PanelN1T"));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setFixedHeight(33);
    buildToolBar(bar, textToolButtons());
    layout->addWidget(bar);

    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("PanelN1C"));
    // The stretch of 1 gives the body the height that the tool bar and the status line leave over.
    layout->addWidget(body, 1);
    m_memo
        = place(new QPlainTextEdit(body), "Memo1", 8, 16, 353, 249, "印刷するテキストを入力して下さい。", 29);
    // A long line scrolls sideways instead of breaking, so a row on the screen is a line of the
    // text.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A sign has no use for tab characters: Tab moves on to the next control,
    // so the keyboard can leave the editor.
    m_memo->setTabChangesFocus(true);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Input methods are needed to type Japanese text here.
    m_memo->setAttribute(Qt::WA_InputMethodEnabled, true);
    QFont font(installedFamily(QStringLiteral("ＭＳ ゴシック")));
    // A size in pixels, unlike one in points, does not vary with the screen's resolution, which
    // suits the fixed geometry of the editor.
    font.setPixelSize(19);
    m_memo->setFont(font);
    QPalette palette = m_memo->palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_memo->setPalette(palette);

    m_memoline = new StatusPanels(QStringLiteral("memoline"), {120, 120, 120}, 27, page);
    QFont small(installedFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    small.setPixelSize(13);
    m_memoline->setFont(small);
    m_memoline->setStatusTip(QStringLiteral("行数　　行：列　　モード"));
    layout->addWidget(m_memoline);
}

void MainWindow::buildFontPage(QWidget* page)
{
    // Efont just displays the name of the chosen font. It takes no typing and no focus, which is
    // why the tab order below leaves it out.
    auto* efont = place(new QLineEdit(page), "Efont", 8, 8, 161, 20, "選択したフォントです。", 35);
    efont->setReadOnly(true);
    efont->setFocusPolicy(Qt::NoFocus);
    efont->setText(m_doc->settings.Font.Name);
    auto* list = place(new QListWidget(page), "LBfont", 8, 32, 161, 136,
                       "「＠」は縦書き、「Ｐ」はプロポーショナル・フォント（幅が不揃い）です。", 35);
    list->addItems(sortedFonts(*m_doc));
    // Called after addItems, since it measures the first entry.
    showWholeEntries(list);

    QGroupBox* color = group(page, "GBfontcolor", "文字色(&M)", 184, 8, 177, 49,
                             "文字の色を選んで下さい。［色］のボタンは自分で色を作成できます。", 35);
    colorList(color, "Scolor", 8, 20, 121, 18, "文字の色を選んで下さい。", 35);
    button(color, "SBfontcolorset", "色", 136, 16, 25, 25, "標準の色以外を作成します。", 35);

    QGroupBox* style = group(page, "GBfontstyle", "文字スタイル(&S)", 184, 72, 105, 97,
                             "文字スタイルを選んで下さい。ツールバーでも選べます。", 35);
    check(style, "CBfontbold", "太字", 8, 16, 65);
    check(style, "CBfontitalic", "斜体", 8, 35, 65);
    check(style, "CBfontunderline", "下線", 8, 53, 65);
    check(style, "CBfontstrikeout", "取消線", 8, 72, 65);

    radioGroup(page, "RGfontstyle", "文字効果(&K)",
               {QStringLiteral("なし(普通)"), QStringLiteral("影付き"), QStringLiteral("白抜き")}, 1, 8, 184,
               113, 97, "文字効果を選んで下さい。", 37);

    QGroupBox* shadow = group(page, "GBfontshadow", "影付き設定(&D)", 136, 184, 193, 97,
                              "モノクロプリンターでは、影付き効果ができない場合があります。", 38);
    label(shadow, nullptr, "距離", 8, 20);
    label(shadow, nullptr, "mm", 104, 24);
    label(shadow, nullptr, "色", 8, 44);
    label(shadow, nullptr, "方向", 8, 68);
    settingSpin(*m_doc, shadow, "SEfont", 40, 16, 57, "影の距離mmを設定します。", 38);
    colorList(shadow, "CBfontshadow1", 40, 40, 105, 18, "影の色を設定します。", 38);
    button(shadow, "SBfontshadowcolor", "色", 152, 38, 25, 25, "標準の色以外を作成します。", 38);
    // The directions run clockwise from "up" in steps of 45 degrees: entry 0 is up, 2 right, 4
    // down, 6 left. The change handler is given the entry's text, so a reworded entry concerns
    // CBfontshadow2Change as well.
    combo(shadow, "CBfontshadow2",
          {QStringLiteral("上↑"), QStringLiteral("右上"), QStringLiteral("右→"), QStringLiteral("右下"),
           QStringLiteral("下↓"), QStringLiteral("左下"), QStringLiteral("左←"), QStringLiteral("左上")},
          true, 40, 64, 105, 20, "影の方向を設定します。", 38);

    QGroupBox* outline = group(page, "GBfontoutline", "白抜き設定(&W)", 136, 288, 193, 49,
                               "10よりも多いと表示に時間がかかります。", 39);
    label(outline, nullptr, "線の幅", 16, 20);
    label(outline, nullptr, "×0.1mm", 120, 24);
    settingSpin(*m_doc, outline, "SEfontoutline", 64, 16, 49, "白抜きの線の幅をmm単位で設定します。", 39);

    // The names must match those given above. Group boxes with plain controls are not listed,
    // their controls are; RGfontstyle is listed and stands for its three buttons.
    setPageTabOrder(page,
                    {QStringLiteral("LBfont"), QStringLiteral("Scolor"), QStringLiteral("SBfontcolorset"),
                     QStringLiteral("CBfontbold"), QStringLiteral("CBfontitalic"),
                     QStringLiteral("CBfontunderline"), QStringLiteral("CBfontstrikeout"),
                     QStringLiteral("RGfontstyle"), QStringLiteral("SEfont"), QStringLiteral("CBfontshadow1"),
                     QStringLiteral("SBfontshadowcolor"), QStringLiteral("CBfontshadow2"),
                     QStringLiteral("SEfontoutline")});
}

// Builds the page for settings of single lines: the grid on top, and below it the controls for the
// chosen line. There is no call of setPageTabOrder, so Tab follows the order in which the controls
// are made here.
void MainWindow::buildLinePage(QWidget* page)
{
    check(page, "CBlinefont", "行の設定を有効にする(&U)", 8, 8, 161, nullptr, 10002);
    button(page, "Blinefontset", "すべて初期化(&A)", 247, 6, 106, 25,
           "すべてを初期化します。行設定をしない場合と同じになります。", 10003);
    auto* grid = place(new LineGrid(m_doc->lineTable, page), "SGlinefont", 8, 32, 361, 121,
                       "各行の設定をします。", 10003);
    QFont gridFont(QStringLiteral("ＭＳ ゴシック"));
    gridFont.setPixelSize(12);
    grid->setFont(gridFont);
    grid->setCursor(Qt::PointingHandCursor);
    // Null until this page is built; layOutLineGrid tests it for that reason.
    m_lineGrid = grid;
    // Measuring the sample texts loads the grid's font: that waits until the
    // page is first shown.
    grid->installEventFilter(this);

    auto* fonts = place(new QListWidget(page), "LBlinefont", 8, 176, 169, 100,
                        "選んだ行のフォントを選びます。", 10004);
    fonts->addItems(sortedFonts(*m_doc));
    showWholeEntries(fonts);
    // The caption is made after its list although it stands above it, because the list is its
    // buddy.
    label(page, nullptr, "フォント(&N)", 16, 160, fonts);
    // This list takes lineNames(), not the names() that colorList uses, and so is made directly.
    auto* colors = place(new ColorList(StandardColors::lineNames(), page), "LBlinefontcolor", 8, 296, 169, 22,
                         "選らんだ行の色を設定します。", 10005);
    label(page, nullptr, "色(&M)", 16, 280, colors);

    QGroupBox* style = group(page, "GBlinefontstyle", "スタイル(&S)", 192, 176, 81, 97,
                             "選んだ行の文字スタイルを設定します。", 10006);
    check(style, "CBlinefontbold", "太字", 8, 16, 49);
    check(style, "CBlinefontitalic", "斜体", 8, 35, 49);
    check(style, "CBlinefontunderline", "下線", 8, 53, 49);
    check(style, "CBlinefontstrikeout", "取消線", 8, 72, 57);
    radioGroup(page, "RGlinefontstyle", "効果(&K)",
               {QStringLiteral("なし"), QStringLiteral("影付き"), QStringLiteral("白抜き")}, 1, 280, 176, 81,
               97, "選んだ行の文字効果を設定して下さい。", 10007);
    QGroupBox* scale = group(page, "GBlinefontcbai", "横方向(&W)", 192, 280, 169, 49,
                             "横方向の大きさを設定します。ダブルクリックで100%になります。", 10008);
    place(new QLabel(QStringLiteral("1-200%"), scale), "Llinefontcbai", 64, 8, 36, 14,
          "横方向の大きさです。ダブルクリックすると、１００％になります。");
    // This bar's range is written out here, not read from the settings table: 1 to 200 percent,
    // starting at 100.
    QScrollBar* bar = scrollBar(scale, "SElinefont2", Qt::Horizontal, 1, 200, 100, 12, 24, 145, 16,
                                "横方向を設定します。");
    bar->setSingleStep(1);
    // Replaces the 10 set by scrollBar, so a click beside the slider also moves by a single
    // percent.
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::StrongFocus);
}

// Sets the grid's column widths from sample texts. It does so just when the grid is on the current
// page, and otherwise notes that the work is still to be done, so it can be called at any time,
// even before the line page is built.
void MainWindow::layOutLineGrid()
{
    if (!m_lineGrid)
        return;
    // On a page not shown the widths wait until it is (the font is loaded then).
    QWidget* page = m_pc ? m_pc->currentWidget() : nullptr;
    // Another page is in front, or there are no page tabs yet. Clearing the flag also discards an
    // earlier layout, so the widths count as not yet measured.
    if (!page || !page->isAncestorOf(m_lineGrid)) {
        m_lineGridLaidOut = false;
        return;
    }
    // One sample for each column, in column order; a column added to the grid or moved needs its
    // sample in the same place.
    static const char* const samples[]
        = {"用紙用紙用紙", "ＭＳ ゴシックの他", "色色色色", "太", "斜", "下", "取", "効", "横方向"};
    m_lineGridLaidOut = true;
    const QFontMetrics metrics(m_lineGrid->font());
    // A column is as wide as its sample in the grid's font plus 4 pixels: a sample 12 pixels wide
    // makes a column of 16.
    for (int c = 0; c < int(std::size(samples)); ++c)
        m_lineGrid->setGridColumnWidth(c, metrics.horizontalAdvance(QString::fromUtf8(samples[c])) + 4);
}

// Builds the size, alignment and scaling controls. The items of RGSIZE and RGSET stand in the same
// order as the numbers that the tool buttons pass in bindPanels, for instance 0, 1, 2 for left,
// centre, right; a change of order here has to be made there too.
void MainWindow::buildStylePage(QWidget* page)
{
    radioGroup(page, "RGSIZE", "文字サイズ(&S)", {QStringLiteral("各行同じ"), QStringLiteral("各行個別")}, 1,
               7, 16, 138, 65, "|各行の文字サイズ設定をします。", 31);
    radioGroup(page, "RGSET", "文字揃え(&J)",
               {QStringLiteral("左寄せ"), QStringLiteral("中央"), QStringLiteral("右寄せ")}, 1, 8, 96, 137,
               97, "|各行の揃え方を設定します。", 32);
    QGroupBox* bai = group(page, "GBbai", "横方向(&W)", 7, 224, 250, 65,
                           "文字の大きさを横方向に縮小します。行設定時は無効です。", 33);
    label(bai, nullptr, "小", 8, 20);
    label(bai, nullptr, "大", 230, 20);
    // The bar's value grows to the right, towards the caption 大.
    settingScrollBar(*m_doc, bai, "cbai", Qt::Horizontal, 24, 20, 201, 16,
                     "全体の文字の大きさを設定します。行設定時は無効です。", 33);
    label(bai, "Lbai2", "100%", 112, 40);
    QGroupBox* bai2 = group(page, "GBbai2", "縦方向(&G)", 176, 16, 81, 201, "行間を狭めます。", 34);
    label(bai2, nullptr, "大", 18, 16);
    label(bai2, nullptr, "小", 18, 172);
    // A vertical bar has its minimum at the top, and there stands 大. A growing value therefore
    // moves towards 小, the opposite of the horizontal bar.
    settingScrollBar(*m_doc, bai2, "cbaiH", Qt::Vertical, 16, 32, 16, 137,
                     "小さくしすぎると、文字が小さくなります。", 34);
    label(bai2, "LbaiH", "100%", 40, 92);

    // cbaiH comes before cbai in the keyboard order, although it is made after it.
    setPageTabOrder(
        page,
        {QStringLiteral("RGSIZE"), QStringLiteral("RGSET"), QStringLiteral("cbaiH"), QStringLiteral("cbai")});
}

void MainWindow::buildFramePage(QWidget* page)
{
    // The place in this list is the value stored for "waku": onEditableList writes the index of
    // the entry's text. The order must stay as it is, for an entry put in between would shift the
    // meaning of those after it.
    const QStringList shapes{QStringLiteral("長方形"),     QStringLiteral("正方形"),
                             QStringLiteral("角丸長方形"), QStringLiteral("角丸正方形"),
                             QStringLiteral("楕円"),       QStringLiteral("円")};
    // As with the shapes, the index is the value stored for "penstyle", so the order matters.
    const QStringList lines{QStringLiteral("実線"),     QStringLiteral("破線"),
                            QStringLiteral("点線"),     QStringLiteral("一点鎖線"),
                            QStringLiteral("二点鎖線"), QStringLiteral("子持ち線")};
    QGroupBox* frame = group(page, "GBpenline", "囲み枠設定", 8, 8, 337, 225, "囲み枠の設定です。", 70);
    check(frame, "Penline", "囲み枠(&K)", 8, 16, 81, "囲み枠をつけます。", 70);
    // The combo box is made as an argument of label(), so it exists when the caption takes it as
    // buddy. The other captions with a shortcut on this page are made the same way.
    label(frame, nullptr, "枠形(&Q)", 48, 43,
          combo(frame, "waku", shapes, true, 112, 40, 129, 20, "囲み枠の形を設定します。", 70));
    label(frame, nullptr, "線種(&W)", 48, 67,
          combo(frame, "penstyle", lines, true, 112, 64, 129, 20,
                "実線と枠内線以外は線の幅を変更できません。", 70));
    label(frame, nullptr, "線色(&A)", 48, 90,
          colorList(frame, "pencolor", 112, 88, 129, 18, "枠の線の色を設定します。", 70));
    button(frame, "SBwakucolorset", "色", 248, 88, 25, 25, "標準の色以外を作成します。", 70);
    settingSpin(*m_doc, frame, "penwidth", 248, 64, 57, "実線と枠内線の線の幅を設定します。", 70);
    label(frame, nullptr, "×0.1mm", 250, 46);
    label(frame, nullptr, "大きさ(&Z)", 48, 121,
          settingScrollBar(*m_doc, frame, "wakuset", Qt::Horizontal, 112, 120, 177, 16,
                           "囲み枠の大きさを設定します。", 70));
    label(frame, "Lwakuset2", "100%", 296, 121);
    check(frame, "Penbrush", "枠内のペイント(&B)", 8, 144, 129, "囲み枠の内側を塗りつぶします。", 70);
    // The same pattern names fill BGstyle below, so an index means the same pattern for the frame
    // and for the background.
    label(frame, nullptr, "枠内模様(&M)", 56, 171,
          combo(frame, "brushstyle", BrushPatterns::names(), true, 128, 168, 129, 20,
                "模様の密度は印刷時と多少異なります。", 70));
    label(frame, nullptr, "枠内色(&N)", 56, 194,
          colorList(frame, "brushcolor", 128, 192, 129, 18, "枠内を塗りつぶすときの色を設定します。", 70));
    button(frame, "SBbrushcolorset", "色", 264, 192, 25, 25, "標準の色以外を作成します。", 70);

    QGroupBox* back = group(page, "GBbackcolor", "背景設定", 8, 240, 337, 97, "背景の設定です。", 71);
    check(back, "BG", "背景のペイント(&H)", 8, 16, 129, "印刷する背景を塗りつぶします。", 71);
    label(back, nullptr, "背景模様(&J)", 56, 43,
          combo(back, "BGstyle", BrushPatterns::names(), true, 128, 40, 129, 20,
                "模様の密度は印刷時と多少異なります。", 71));
    label(back, nullptr, "背景色(&L)", 56, 66,
          colorList(back, "BGcolor", 128, 64, 129, 18, "背景の色を設定します。", 71));
    button(back, "SBbgcolorset", "色", 264, 40, 25, 25, "標準の色以外を作成します。", 71);

    // Ticking a check box moves on to the first control it governs.
    setPageTabOrder(page,
                    {QStringLiteral("Penline"), QStringLiteral("waku"), QStringLiteral("penstyle"),
                     QStringLiteral("penwidth"), QStringLiteral("pencolor"), QStringLiteral("SBwakucolorset"),
                     QStringLiteral("wakuset"), QStringLiteral("Penbrush"), QStringLiteral("brushstyle"),
                     QStringLiteral("brushcolor"), QStringLiteral("SBbrushcolorset"), QStringLiteral("BG"),
                     QStringLiteral("BGstyle"), QStringLiteral("BGcolor"), QStringLiteral("SBbgcolorset")});
}

void MainWindow::buildRangePage(QWidget* page)
{
    radioGroup(page, "hani", "印刷範囲(&M)",
               {QStringLiteral("中央"), QStringLiteral("用紙最大"), QStringLiteral("余白指定"),
                QStringLiteral("サイズ指定"), QStringLiteral("ポイント指定")},
               2, 8, 8, 337, 81, "印刷する範囲を設定します。", 40);

    QGroupBox* margins
        = group(page, "GBhani", "余白(mm)", 8, 104, 161, 153, "余白をmm単位で設定します。", 40);
    // One row of the margins box: a number box, its caption before it and a label behind it.
    struct Margin
    {
        // Also the name of the row in the settings table, so it must be known there.
        const char* box;
        const char* label;
        const char* caption;
        // Name of the label behind the number box; it starts out empty.
        const char* range;
        // Top of the number box. Both labels sit 3 pixels lower, in line with its text.
        int y;
        const char* hint;
    };
    static const Margin marginBoxes[] = {
        {"haniY", "Lhy", "上(&U)", "LhaniY", 24, "上の余白をmm単位で設定します。"},
        {"haniY2", "Lhy2", "下(&D)", "LhaniY2", 56, "下の余白をmm単位で設定します。"},
        {"haniX", "Lhx", "左(&L)", "LhaniX", 88, "左の余白をmm単位で設定します。"},
        {"haniX2", "Lhx2", "右(&R)", "LhaniX2", 120, "右の余白をmm単位で設定します。"},
    };
    // The number box is made first, because its caption needs it as buddy.
    for (const Margin& m : marginBoxes) {
        QSpinBox* box = settingSpin(*m_doc, margins, m.box, 40, m.y, 57, m.hint, 40);
        label(margins, m.label, m.caption, 8, m.y + 3, box);
        label(margins, m.range, "", 104, m.y + 3);
    }

    QGroupBox* size
        = group(page, "GBsize", "サイズ(mm)", 184, 104, 161, 153, "印刷する範囲をmm単位で設定します。", 40);
    QSpinBox* width
        = settingSpin(*m_doc, size, "haniw", 48, 24, 49, "印刷する範囲の幅をmmで設定します。", 40);
    label(size, "Lhw", "幅(&W)", 8, 27, width);
    label(size, "LhaniW", "", 104, 27);
    QSpinBox* height
        = settingSpin(*m_doc, size, "haniH", 48, 56, 49, "印刷する範囲の高さをmmで設定します。", 40);
    label(size, "LhH", "高さ(&G)", 8, 59, height);
    label(size, "LhaniH", "", 104, 59);
    check(size, "haniC", "中央に印刷(&N)", 8, 88, 113, "指定範囲を、中央に印刷します。", 40);

    QGroupBox* point
        = group(page, "GBpoint", "ポイント(p)", 8, 264, 217, 73, "ポイントで文字の大きさを指定します。", 40);
    QSpinBox* points = settingSpin(*m_doc, point, "SEpoint", 72, 24, 65, "ポイントを指定します。", 40);
    // The arrows move by 10; values in between can still be typed.
    points->setSingleStep(10);
    label(point, "Lpoint2", "ポイント(&Z)", 8, 27, points);
    // Placed with a fixed size, not made by label(), which would shrink it to its still empty
    // text. The label below is made likewise for the same reason.
    place(new QLabel(point), "Lpoint", 72, 50, 140, 14, "「中央」にした時のポイントの大きさです。", 40);
    place(new QLabel(point), "LpointH", 144, 28, 70, 14, "指定してポイントの文字の高さです。", 40);

    button(page, "Button1", "再表示", 248, 288, 75, 25, "印刷画面を再表示します。", 40);
}

// Builds a page's controls the first time they are needed. A page that is already built, or was
// never entered in m_unbuiltPages, is left alone, so calling again does no harm. The order inside
// matters: make the controls, put them on the page, bind them, then bring them up to date.
void MainWindow::buildPage(QWidget* page)
{
    const auto found = m_unbuiltPages.constFind(page);
    if (found == m_unbuiltPages.cend())
        return;
    // The builder is copied out first, since erasing ends the iterator. Erasing before building
    // means that a call for the same page from within the builder returns at once and does not
    // build it twice.
    const auto build = found.value();
    m_unbuiltPages.erase(found);

    // The controls are made in a widget of their own and put on the page in
    // one piece: widgets made later join the end of the window's keyboard
    // order, and the piece then moves as a whole to where the page's
    // controls belong, after the page tabs.
    auto* contents = new QWidget;
    contents->setObjectName(page->objectName() + QStringLiteral("Contents"));
    // A widget without a parent does not inherit the page's font. label() and check() measure
    // their texts while building, so the font has to be right beforehand.
    contents->setFont(page->font());
    // label() keeps captions inside the width of its parent, so the size must be set before the
    // builder runs too.
    contents->resize(page->size());
    (this->*build)(contents);
    contents->setParent(page);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(contents);
    // The container takes part in the focus order just while it is moved behind the tabs;
    // afterwards it is no stop of its own.
    contents->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(m_pc->tabBar(), contents);
    contents->setFocusPolicy(Qt::NoFocus);

    // Before the map's first filling nothing is added here, since namedControl then goes through
    // the whole window and finds this page as well.
    if (m_namedControlsFilled)
        addNamedControls(*page);
    bindPanelControls(*page);
    bindLinePageControls(*page);
    bindRangePageControls(*page);
    // Handlers registered under a button's name before the button existed. One that finds its
    // button is connected and removed; the rest wait for a later page.
    for (auto it = m_pageButtonHandlers.begin(); it != m_pageButtonHandlers.end();) {
        if (auto* button = page->findChild<QAbstractButton*>(it->first)) {
            // The lambda keeps its own copy of the handler, because the entry is erased right
            // after.
            connect(button, &QAbstractButton::clicked, this, [handler = it->second] { handler(); });
            it = m_pageButtonHandlers.erase(it);
        } else {
            ++it;
        }
    }

    // What was shown on the page's controls meanwhile, in its order: the
    // document's values as they stand now, labels, choices.
    QList<std::function<void()>> shows;
    // Sorts out and collects in one pass: an entry whose control is on this page is moved to the
    // local list, the others stay for their own pages.
    m_whenBuilt.removeIf([page, &shows](const PendingShow& p) {
        if (!page->findChild<QWidget*>(p.control))
            return false;
        shows.append(p.show);
        return true;
    });
    // Run after removeIf has finished, so that a show which itself adds to m_whenBuilt does not
    // disturb the pass over that list.
    for (const std::function<void()>& show : std::as_const(shows))
        show();

    // setParent leaves the contents hidden, and a widget added to a page already on the screen has
    // to be shown explicitly. On a hidden page it appears together with the page.
    if (page->isVisible())
        contents->show();
}

// Builds what is still missing; buildPage passes over the finished pages.
void MainWindow::buildAllPages()
{
    for (int i = 0; i < m_pc->count(); ++i)
        buildPage(m_pc->widget(i));
}

// Keeps an update for a control until buildPage makes its page. For the same control and aspect a
// newer update replaces the older one and goes to the end of the list; updates of different
// aspects of one control are kept side by side.
void MainWindow::whenControlBuilt(const QString& control, const char* aspect, std::function<void()> show)
{
    const QByteArray key(aspect);
    m_whenBuilt.removeIf([&](const PendingShow& p) { return p.aspect == key && p.control == control; });
    m_whenBuilt.append({control, key, std::move(show)});
}

// Enters the named widgets below root into the map; root itself is not among them, and widgets
// without a name are passed over.
void MainWindow::addNamedControls(const QWidget& root)
{
    // The controls' names are unique in the window; the first is kept.
    const QList<QWidget*> widgets = root.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !m_namedControls.contains(name))
            m_namedControls.insert(name, w);
    }
}

// Finds a control by name, filling the map at the first call. The result is null for an unknown
// name and also for a control whose page is not built yet, so callers have to test it.
QWidget* MainWindow::namedControl(const QString& name)
{
    if (!m_namedControlsFilled) {
        // From here on buildPage adds each newly built page to the map itself.
        m_namedControlsFilled = true;
        addNamedControls(*this);
    }
    return m_namedControls.value(name);
}
