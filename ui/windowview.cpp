/*
 * Carries the document's requests to show or read something over to the main window, either
 * through MainWindow's own methods or by finding a control by its object name. Setting values go
 * from the document through the settings table to the control of the same name, one at a time or a
 * whole section together. Several methods hand whenControlBuilt a retry when the control they need
 * does not exist yet. The font lists are changed with their signals blocked, so showing a value is
 * not taken for a user's choice.
 */
#include "ui/windowview.h"

#include "commands/printrangepanel.h"
#include "model/document.h"
#include "model/settingstable.h"
#include "platform/printer.h"
#include "ui/mainwindow.h"
#include "ui/memoeditor.h"
#include "ui/previewbox.h"
#include "ui/settingcontrols.h"
#include "ui/statuspanels.h"
#include "ui/windowplacement.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

namespace {

// The list selects the entry of this text, or none.
void selectInList(MainWindow& window, const char* list, const QString& text)
{
    auto* box = window.findChild<QListWidget*>(QLatin1String(list));
    if (!box) {
        // The retry holds the list pointer and not a copy of its characters, so callers must pass
        // a string that lasts, such as a literal; the text itself is copied.
        window.whenControlBuilt(QLatin1String(list), "choice",
                                [&window, list, text] { selectInList(window, list, text); });
        return;
    }
    const QSignalBlocker block(box);
    const QList<QListWidgetItem*> found = box->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        // Qt keeps the current row and the selection separately, so both are cleared to leave no
        // entry marked.
        box->setCurrentRow(-1);
        box->clearSelection();
    } else {
        box->setCurrentItem(found.first());
    }
}

} // namespace

WindowView::WindowView(MainWindow& window)
    : m_window(window)
{ }

void WindowView::layOutLineGrid()
{
    m_window.layOutLineGrid();
}

void WindowView::syncLinePanel()
{
    m_window.showLinePanel();
}

int WindowView::lineGridSelectionTop() const
{
    return m_window.lineGridSelectionTop();
}

void WindowView::setPreviewVisible(bool visible)
{
    if (PreviewBox* box = m_window.previewBox())
        box->setVisible(visible);
}

void WindowView::setPreviewSize(int width, int height)
{
    // A negative width or height becomes 0, and the fixed size keeps a layout from stretching or
    // shrinking the box.
    if (PreviewBox* box = m_window.previewBox())
        box->setFixedSize(qMax(0, width), qMax(0, height));
}

int WindowView::previewPanelWidth() const
{
    QWidget* panel = m_window.panelL2();
    return panel ? panel->width() : DocumentView::previewPanelWidth();
}

int WindowView::screenDpi() const
{
    QScreen* screen = m_window.screen();
    // Rounded to the nearest whole number, so 95.6 gives 96 where a plain cast would give 95.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : DocumentView::screenDpi();
}

void WindowView::moveWindow(int left, int top)
{
    m_window.move(left, top);
}

void WindowView::labelChanged(const QString& name, const QString& text)
{
    if (auto* label = m_window.findChild<QLabel*>(name)) {
        label->setText(text);
        // A value label grows with its text rather than cutting it.
        if (label->sizeHint().width() > label->width())
            label->resize(label->sizeHint().width(), label->height());
    } else if (auto* button = m_window.findChild<QAbstractButton*>(name)) {
        button->setText(text);
    } else {
        // The retry runs this whole method again with copies of name and text, so a label found
        // later is widened as well, and Lpaper calls showPrinterName a second time.
        m_window.whenControlBuilt(name, "text", [this, name, text] { labelChanged(name, text); });
    }
    // The paper label follows every change of printer.
    if (name == QLatin1String("Lpaper"))
        m_window.showPrinterName();
}

void WindowView::statusFileNameChanged(const QString& text)
{
    if (StatusPanels* bar = m_window.statusBar1())
        bar->setPanelText(1, text);
}

void WindowView::showTextPage()
{
    if (QTabWidget* pc = m_window.pageControl())
        pc->setCurrentIndex(0);
}

void WindowView::syncIndicators()
{
    m_window.syncIndicators();
}

void WindowView::selectFontName(const QString& name)
{
    if (auto* box = m_window.findChild<QComboBox*>(QStringLiteral("CBfont"))) {
        const QSignalBlocker block(box);
        // findText gives -1 for a name the box does not list, which deselects; setEditText then
        // shows the name all the same, unlike showFontNameInList, which blanks the box.
        box->setCurrentIndex(box->findText(name));
        box->setEditText(name);
    }
    selectInList(m_window, "LBfont", name);
    if (auto* edit = m_window.findChild<QLineEdit*>(QStringLiteral("Efont")))
        edit->setText(name);
    else
        m_window.whenControlBuilt(QStringLiteral("Efont"), "text", [this, name] {
            if (auto* edit = m_window.findChild<QLineEdit*>(QStringLiteral("Efont")))
                edit->setText(name);
        });
}

void WindowView::showFontNameInList(const QString& nameOrEmpty)
{
    if (auto* box = m_window.findChild<QComboBox*>(QStringLiteral("CBfont"))) {
        const QSignalBlocker block(box);
        const int index = nameOrEmpty.isEmpty() ? -1 : box->findText(nameOrEmpty);
        box->setCurrentIndex(index);
        box->setEditText(index < 0 ? QString() : nameOrEmpty);
    }
}

void WindowView::updateEditorStatus()
{
    // The editor keeps the document's lines up to date as it is edited; lines
    // that differ were replaced by a reset or a read that has not shown them yet.
    if (m_window.editorLines() != m_window.document().settings.Memo1)
        m_window.showDocumentText();
    m_window.UpdateEditorStatus();
}

void WindowView::previewImageChanged()
{
    m_window.showPreviewImage();
}

int WindowView::caretLine() const
{
    return m_window.caretLine();
}

int WindowView::caretColumn() const
{
    return m_window.caretColumn();
}

QRect WindowView::windowGeometry() const
{
    // The frame's place on the screen and the window's own size: what
    // setWindowGeometry takes back unchanged.
    return QRect(m_window.pos(), m_window.size());
}

void WindowView::setWindowGeometry(const QRect& geometry)
{
    // The primary screen goes first because ReachableWindowPosition falls back to the first entry;
    // the loop then skips it so that it is not listed twice. With no screens the list stays empty
    // and the position is taken as it is.
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        screens.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.append(screen->availableGeometry());
    }
    m_window.move(ReachableWindowPosition(geometry, screens));
    m_window.resize(geometry.size());
}

TextEditor* WindowView::editor() const
{
    return m_window.memoEditor();
}

void WindowView::textReplaced()
{
    m_window.showDocumentText();
}

void WindowView::editorStatusChanged(const EditorStatus& status)
{
    m_window.showEditorStatus(status);
}

void WindowView::setPreviewPanelVisible(bool visible)
{
    if (QWidget* panel = m_window.panelL2())
        panel->setVisible(visible);
}

void WindowView::focusNextControl()
{
    // A read or a reset that chooses a mode is no user moving on.
    if (m_window.document().RepaintSuppressed)
        return;
    // After the current event, as a posted message would.
    QTimer::singleShot(0, &m_window, [window = &m_window] {
        // Read when the timer fires, so a focus change made in the meantime counts. The window is
        // the timer's context object, so nothing runs once it has been destroyed.
        QWidget* focus = window->focusWidget();
        if (!focus)
            return;
        // As Tab would: a box's inner editor stands for the box, and the
        // items of a radio group are one stop.
        const auto sameGroup = [focus](QWidget* next) {
            return qobject_cast<QRadioButton*>(focus) && qobject_cast<QRadioButton*>(next)
                && next->parentWidget() == focus->parentWidget();
        };
        // The focus chain is a ring: the walk ends on coming back to the starting widget, and the
        // focus then stays where it is.
        for (QWidget* next = focus->nextInFocusChain(); next && next != focus;
             next = next->nextInFocusChain()) {
            // From the first of three radio buttons with the same parent, the other two are passed
            // over and the next usable tab stop after them is taken.
            if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()
                && !next->focusProxy() && !sameGroup(next) && !focus->isAncestorOf(next)) {
                next->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}

void WindowView::closeHelp()
{
    m_window.closeHelp();
}

// Shows the document's current value of one setting; a name without a SettingRow is ignored. The
// retry keeps only the control's name, so it shows the value the document holds when it runs, not
// the one from this call.
void WindowView::showSetting(const QString& control)
{
    const SettingRow* row = FindSetting(control);
    if (!row)
        return;
    if (QWidget* widget = m_window.namedControl(control))
        ShowSettingOnControl(*widget, m_window.document(), *row);
    else
        m_window.whenControlBuilt(control, "value", [this, control] { showSetting(control); });
}

namespace {

void showSection(WindowView& view, QByteArrayView section)
{
    for (const SettingRow& row : SettingRows()) {
        if (section == row.section)
            view.showSetting(QLatin1String(row.control));
    }
}

} // namespace

void WindowView::syncFontControls()
{
    // The style boxes, Efont and the font page's lists.
    showSection(*this, "Font");
    Document& doc = m_window.document();
    // A font the printer does not offer leaves the combo box blank, while LBfont is still searched
    // for the name itself.
    const QString& name = doc.settings.Font.Name;
    showFontNameInList(doc.printer().fonts().contains(name) ? name : QString());
    selectInList(m_window, "LBfont", name);
    // This step changes the document as well as the widgets: with CBlinefont off the line panel's
    // font follows the main one, with it on both the stored name and the list stay as they are.
    if (!doc.settings.CBlinefont) {
        // The line panel's font list holds it until a row is shown.
        doc.linePanel.fontName = name;
        selectInList(m_window, "LBlinefont", name);
    }
    // The style tool buttons.
    m_window.syncIndicators();
}

void WindowView::focusControlOnPage(const QString& control, const QString& page)
{
    QTabWidget* pages = m_window.pageControl();
    // Focus moves only when the named page is the one showing, so a control on a hidden page does
    // not take it.
    if (!pages || !pages->currentWidget() || pages->currentWidget()->objectName() != page)
        return;
    if (auto* widget = m_window.findChild<QWidget*>(control))
        widget->setFocus(Qt::OtherFocusReason);
}

void WindowView::printRangeLimitsChanged()
{
    showSection(*this, "Hani");
}

void WindowView::printRangeControlsEnabled(bool margins, bool size, bool point)
{
    // These arrays hold string literals, so the raw name pointer kept by a retry stays valid after
    // this call returns. Each retry also keeps the on or off state of its own call.
    static const char* const marginControls[] = {"haniX", "haniY", "haniX2", "haniY2",  "Lhx",    "Lhx2",
                                                 "Lhy",   "Lhy2",  "LhaniX", "LhaniX2", "LhaniY", "LhaniY2"};
    static const char* const sizeControls[] = {"haniw", "haniH", "haniC", "Lhw", "LhH", "LhaniW", "LhaniH"};
    static const char* const pointControls[] = {"SEpoint", "Lpoint", "Lpoint2", "LpointH"};
    const auto enable = [this](const auto& names, bool on) {
        for (const char* name : names) {
            if (auto* widget = m_window.findChild<QWidget*>(QLatin1String(name)))
                widget->setEnabled(on);
            else
                m_window.whenControlBuilt(QLatin1String(name), "enabled", [this, name, on] {
                    if (auto* widget = m_window.findChild<QWidget*>(QLatin1String(name)))
                        widget->setEnabled(on);
                });
        }
    };
    enable(marginControls, margins);
    enable(sizeControls, size);
    enable(pointControls, point);
}

void WindowView::haniCSwitchedOff()
{
    showSetting(QStringLiteral("haniC"));
    // As a click on the box: a new drawing, once the one running has ended.
    m_window.scheduleRenderPreview();
}

void WindowView::settingChanged(const QString& control)
{
    showSetting(control);
    // For hani, showing the value is not enough: haniClick then runs on the document, after the
    // control has been brought up to date.
    if (control == QLatin1String("hani"))
        haniClick(m_window.document());
}
