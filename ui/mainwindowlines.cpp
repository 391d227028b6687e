// The page "行設定" at work: the grid's selection goes with every change of
// a panel control to the core's handler, which writes that control's column
// of the selected rows.
#include "commands/linepanel.h"
#include "model/document.h"
#include "ui/linegrid.h"
#include "ui/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// A double-click on the scale group or its label; the row the font list's
// current entry was on when a mouse button went down on it.
class LinePageEvents : public QObject
{
public:
    // The parent owns this object. The page is given the window as that parent, so the filter
    // lasts as long as the window and is not tied to the controls it watches.
    LinePageEvents(QObject* parent, std::function<void()> scaleDoubleClicked)
        : QObject(parent)
        , m_scaleDoubleClicked(std::move(scaleDoubleClicked))
    { }

    void watchScale(QWidget* widget) { widget->installEventFilter(this); }
    // Item views receive their mouse events on the viewport, so the filter sits there and not on
    // the list itself.
    void watchFontList(QListWidget* list)
    {
        m_fontList = list;
        m_fontListViewport = list->viewport();
        m_fontListViewport->installEventFilter(this);
    }
    int fontRowAtPress() const { return m_fontRowAtPress; }

protected:
    // A filter runs before the watched widget handles the event, so at a press currentRow() still
    // gives the old entry. The press is passed on, because the list itself must still move its
    // current row.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The viewport is compared as it was given: while the list goes, it
        // is no scroll area any more.
        if (watched == m_fontListViewport) {
            if (event->type() == QEvent::MouseButtonPress)
                m_fontRowAtPress = m_fontList->currentRow();
            return false;
        }
        // Only the scale widgets get this far. Their double-click is used up here; their other
        // events go on as usual.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_scaleDoubleClicked();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_scaleDoubleClicked;
    QListWidget* m_fontList = nullptr;
    QObject* m_fontListViewport = nullptr;
    // -1 until the first press. It matches no clicked item, since an item in the list has a row of
    // 0 or more.
    int m_fontRowAtPress = -1;
};

} // namespace

// Binds only what does not depend on the page being built. The handlers keep a reference to the
// document, so m_doc must hold the same object as long as these connections exist.
void MainWindow::bindLinePage()
{
    Document& doc = *m_doc;
    bind(QStringLiteral("SBlinefont"), [&doc] { SBlinefontClick(doc); });
    bind(QStringLiteral("Blinefontset"), [&doc] { BlinefontsetClick(doc); });
}

// Runs for a page whose controls exist, with m_lineGrid already set; a page that does not hold the
// grid is left alone. Call it once for a page: a second call would connect everything again and
// run each handler twice.
void MainWindow::bindLinePageControls(QWidget& page)
{
    Document& doc = *m_doc;
    LineGrid* grid = m_lineGrid;
    if (!grid || !page.isAncestorOf(grid))
        return;
    // Asked anew at every event, so a handler gets the rows selected at that moment and not those
    // selected when the page was bound.
    const auto selection = [grid] { return grid->gridSelection(); };

    // The new tick must be in the document before the core's handler runs, because that handler is
    // given only the document and not the tick.
    if (auto* box = page.findChild<QCheckBox*>(QStringLiteral("CBlinefont")))
        connect(box, &QCheckBox::clicked, this, [this, &doc] {
            takeSetting("CBlinefont");
            CBlinefontClick(doc);
        });

    connect(grid, &LineGrid::selectionChangedByUser, this,
            [&doc, selection] { SGlinefontClick(doc, selection()); });

    auto* events = new LinePageEvents(this, [&doc, selection] { GBlinefontcbaiDblClick(doc, selection()); });
    if (auto* fonts = page.findChild<QListWidget*>(QStringLiteral("LBlinefont"))) {
        events->watchFontList(fonts);
        // A new entry, by mouse or keyboard; a click on the entry already
        // chosen gives it to the rows selected since.
        connect(fonts, &QListWidget::currentRowChanged, this, [&doc, fonts, selection](int row) {
            // Row -1, when the list loses its current entry, has no item and so changes no rows.
            if (QListWidgetItem* item = fonts->item(row))
                LBlinefontClick(doc, selection(), item->text());
        });
        // With row 2 current, a click on row 5 records 2 at the press; currentRowChanged applies
        // row 5, and here 5 differs from 2, so it is not applied twice. A click on row 2 changes
        // no row, but 2 equals 2 and the font is applied here.
        connect(fonts, &QListWidget::itemClicked, this,
                [&doc, fonts, events, selection](QListWidgetItem* item) {
                    if (fonts->row(item) == events->fontRowAtPress())
                        LBlinefontClick(doc, selection(), item->text());
                });
    }
    // activated comes only from the user's choice, also when the same colour is picked again, so
    // that colour can be given to newly selected rows.
    if (auto* colors = page.findChild<QComboBox*>(QStringLiteral("LBlinefontcolor")))
        connect(colors, &QComboBox::activated, this,
                [&doc, selection](int index) { LBlinefontcolorClick(doc, selection(), index); });

    struct StyleBox
    {
        const char* name;
        FontStyle style;
    };
    static const StyleBox styles[] = {
        {"CBlinefontbold", FontStyle::Bold},
        {"CBlinefontitalic", FontStyle::Italic},
        {"CBlinefontunderline", FontStyle::Underline},
        {"CBlinefontstrikeout", FontStyle::StrikeOut},
    };
    for (const StyleBox& s : styles) {
        if (auto* box = page.findChild<QCheckBox*>(QString::fromUtf8(s.name)))
            connect(box, &QCheckBox::clicked, this, [&doc, selection, style = s.style](bool ticked) {
                LineStyleBoxClick(doc, selection(), style, ticked);
            });
    }
    // A click on an effect, also on the one already chosen; the arrow keys click too.
    for (int i = 0; i < 3; ++i) {
        if (auto* item = page.findChild<QRadioButton*>(QStringLiteral("RGlinefontstyleItem%1").arg(i)))
            connect(item, &QRadioButton::clicked, this,
                    [&doc, selection, i] { RGlinefontstyleClick(doc, selection(), i); });
    }
    // valueChanged also comes when the program moves the bar, so code that only shows a position
    // must block the bar's signals, as showLinePanel does.
    if (auto* bar = page.findChild<QScrollBar*>(QStringLiteral("SElinefont2")))
        connect(bar, &QScrollBar::valueChanged, this,
                [&doc, selection](int position) { SElinefont2Change(doc, selection(), position); });
    // The label is a widget of its own and gets the double-clicks made on it, so watching the
    // group alone would not catch them at their source.
    for (const char* name : {"GBlinefontcbai", "Llinefontcbai"}) {
        if (QWidget* w = page.findChild<QWidget*>(QString::fromUtf8(name)))
            events->watchScale(w);
    }
}

// Goes from the document to the controls only. Signals are blocked while a control is set, since
// otherwise showing a row's font or scale would run the handlers above and write it into the
// selected rows.
void MainWindow::showLinePanel()
{
    // No grid means the page is not built yet. The call is put off and reads the panel again when
    // it runs, so it shows the values of that time and not today's.
    if (!m_lineGrid) {
        whenControlBuilt(QStringLiteral("LBlinefont"), "panel", [this] { showLinePanel(); });
        return;
    }
    const LinePanelState& panel = m_doc->linePanel;
    if (auto* fonts = findChild<QListWidget*>(QStringLiteral("LBlinefont"))) {
        const QSignalBlocker quiet(fonts);
        const QList<QListWidgetItem*> found = fonts->findItems(panel.fontName, Qt::MatchExactly);
        // A font name that is empty or not in the list shows no entry at all, so the font of an
        // earlier row does not stay marked.
        if (found.isEmpty() || panel.fontName.isEmpty()) {
            fonts->setCurrentRow(-1);
            fonts->clearSelection();
        } else {
            fonts->setCurrentItem(found.first());
            fonts->scrollToItem(found.first());
        }
    }
    if (auto* colors = findChild<QComboBox*>(QStringLiteral("LBlinefontcolor"))) {
        const QSignalBlocker quiet(colors);
        colors->setCurrentIndex(panel.colorIndex);
    }
    const std::pair<const char*, bool> boxes[] = {
        {"CBlinefontbold", panel.bold},
        {"CBlinefontitalic", panel.italic},
        {"CBlinefontunderline", panel.underline},
        {"CBlinefontstrikeout", panel.strikeout},
    };
    for (const auto& [name, ticked] : boxes) {
        if (auto* box = findChild<QCheckBox*>(QString::fromUtf8(name))) {
            const QSignalBlocker quiet(box);
            box->setChecked(ticked);
        }
    }
    // The number in the name is the effect's index, the same one the click handler passes to the
    // core: effect 1 ticks RGlinefontstyleItem1. Without a button of that number the choice stays
    // as it was.
    if (auto* item = findChild<QRadioButton*>(QStringLiteral("RGlinefontstyleItem%1").arg(panel.effect))) {
        const QSignalBlocker quiet(item);
        item->setChecked(true);
    }
    if (auto* bar = findChild<QScrollBar*>(QStringLiteral("SElinefont2"))) {
        const QSignalBlocker quiet(bar);
        bar->setValue(panel.scale.position);
    }
}

int MainWindow::lineGridSelectionTop() const
{
    // Before the page is built there is no grid to ask, so a default selection takes its place and
    // goes through the same test.
    const LineGridSelection selection = m_lineGrid ? m_lineGrid->gridSelection() : LineGridSelection{};
    return selection.isEmpty() ? 1 : selection.top;
}
