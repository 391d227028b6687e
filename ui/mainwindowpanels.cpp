// The font, style and frame/background pages at work: each control's change
// writes its setting by the settings table, then runs the core's handler.
#include "commands/fontpanel.h"
#include "commands/stylepanels.h"
#include "model/document.h"
#include "model/settingstable.h"
#include "ui/mainwindow.h"
#include "ui/settingcontrols.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

namespace {

// A style button or box of the font panel by its name.
struct NamedStyle
{
    // Object name of the button or box; bindPanels looks it up among the tool buttons,
    // bindPanelControls on the page.
    const char* name;
    FontStyle style;
};

// Enter in SEfont and CBfontshadow1 moves on as Tab would; entering a list
// box from the keyboard drops its list down (ScolorEnter).
class PanelKeys : public QObject
{
public:
    // The window becomes the parent and so deletes the filter. The two lists name controls by
    // object name.
    PanelKeys(QWidget& window, QStringList enterMovesOn, QStringList opensOnEntry)
        : QObject(&window)
        , m_enterMovesOn(std::move(enterMovesOn))
        , m_opensOnEntry(std::move(opensOnEntry))
    { }

protected:
    // Returns true, which stops the event, just for an Enter that was turned into a Tab. Focus
    // events go on to the widget after the list has been opened.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enterMovesOn.contains(nameOf(widget))) {
                // As the Tab key would.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // sendEvent delivers at once and does not take over the event, so one on the stack
                // will do. The Tab passes through this filter again, but is not Enter and goes on
                // to the widget.
                QCoreApplication::sendEvent(widget, &tab);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            auto* box = qobject_cast<QComboBox*>(widget);
            // A click opens the list itself; a keyboard entry opens it here.
            if (box && m_opensOnEntry.contains(box->objectName())
                && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                    || reason == Qt::ShortcutFocusReason)) {
                // Arriving by keyboard can leave the text marked; the mark is taken off before the
                // list opens.
                if (QLineEdit* edit = box->lineEdit())
                    edit->deselect();
                box->showPopup();
            }
        }
        return false;
    }

private:
    // The spin box's own line edit stands for the box.
    static QString nameOf(QWidget* widget)
    {
        // For the line edit inside SEfont this gives "SEfont", so Enter is recognised whichever of
        // the two receives the key.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            return spin->objectName();
        return widget->objectName();
    }

    // Compared with nameOf(), so a spin box is listed under its own name.
    QStringList m_enterMovesOn;
    // Compared with the combo box's own object name.
    QStringList m_opensOnEntry;
};

} // namespace

// Copies the present value of a control into the document, by way of the table row of the same
// name. A name without a row does nothing.
void MainWindow::takeSetting(const char* control)
{
    if (const SettingRow* row = FindSetting(QLatin1String(control)))
        TakeSettingFromControl(*this, *m_doc, *row);
}

// Connects the tool buttons and the font box, which do not depend on a page being built. The
// controls on the pages are connected by bindPanelControls, page by page.
void MainWindow::bindPanels()
{
    // The handlers below hold this reference, so the document has to live as long as the
    // connections.
    Document& doc = *m_doc;
    // The name is entered in m_boundCommands even if there is no such tool button. The button's
    // state is read at the click, so a handler gets the state after the click.
    const auto onToolButton = [&](const char* name, std::function<void(bool)> handler) {
        m_boundCommands.append(QString::fromUtf8(name));
        if (QToolButton* b = m_toolButtons.value(QString::fromUtf8(name)))
            connect(b, &QToolButton::clicked, this, [b, handler] { handler(b->isChecked()); });
    };

    // The font page's tool buttons and the font box.
    for (const char* name : {"SBfont", "Bfont", "N17"})
        bind(QString::fromUtf8(name), [&doc] { BfontClick(doc); });
    connect(m_cbFont, &QComboBox::editTextChanged, this,
            [&doc](const QString& text) { CBfontChange(doc, text); });
    // The same four styles as the check boxes in bindPanelControls, under the names of the tool
    // buttons.
    static const NamedStyle styles[] = {
        {"SBfontbold", FontStyle::Bold},
        {"SBfontitalic", FontStyle::Italic},
        {"SBfontunderline", FontStyle::Underline},
        {"SBfontstrikeout", FontStyle::StrikeOut},
    };
    for (const NamedStyle& s : styles)
        onToolButton(s.name, [&doc, style = s.style](bool down) { FontStyleButtonClick(doc, style, down); });
    onToolButton("SBfontshadow", [&doc](bool down) { SBfontshadowClick(doc, down); });
    onToolButton("SBfontoutline", [&doc](bool down) { SBfontoutlineClick(doc, down); });

    // The style page's.
    onToolButton("SBsize0", [&doc](bool) { SizeButtonClick(doc, 0); });
    // The number is the item's index in RGSIZE, as the one of the alignment buttons is in RGSET.
    // The button's own state is ignored: a click chooses, it does not switch off.
    onToolButton("SBsize1", [&doc](bool) { SizeButtonClick(doc, 1); });
    onToolButton("SBleft", [&doc](bool) { AlignButtonClick(doc, 0); });
    onToolButton("SBcenter", [&doc](bool) { AlignButtonClick(doc, 1); });
    onToolButton("SBright", [&doc](bool) { AlignButtonClick(doc, 2); });
}

// Connects the controls found on the given page and skips the names that are not there, so one
// list serves the font, style and frame pages. Each call makes new connections; a second call for
// the same page would run the handlers twice. buildPage calls it once, after the controls are
// made.
void MainWindow::bindPanelControls(QWidget& page)
{
    Document& doc = *m_doc;
    // clicked comes from the user's click, not from setChecked, so showing the document's state in
    // a box does not run the handler.
    const auto onClick = [&](const char* name, std::function<void(bool)> handler) {
        if (auto* b = page.findChild<QAbstractButton*>(QString::fromUtf8(name)))
            connect(b, &QAbstractButton::clicked, this, [handler](bool on) { handler(on); });
    };
    // A radio group's click: the item now chosen, by the user or from code.
    const auto onRadio = [&](const char* name, void (*handler)(Document&)) {
        auto* group = page.findChild<QWidget*>(QString::fromUtf8(name));
        if (!group)
            return;
        for (QRadioButton* item : group->findChildren<QRadioButton*>()) {
            // A new choice toggles two buttons, the old one off and the new one on. Just the
            // second counts, so the handler runs once.
            connect(item, &QRadioButton::toggled, this, [this, name, handler](bool on) {
                if (!on)
                    return;
                // The setting is written first, because the handler is given nothing but the
                // document and finds the new value there. The other helpers keep this order too.
                takeSetting(name);
                handler(*m_doc);
            });
        }
    };
    // A colour list: a choice of the user, also of the entry already shown.
    const auto onList = [&](const char* name, void (*handler)(Document&)) {
        if (auto* box = page.findChild<QComboBox*>(QString::fromUtf8(name)))
            connect(box, &QComboBox::activated, this, [this, name, handler] {
                takeSetting(name);
                handler(*m_doc);
            });
    };
    // An editable list: every change of its text; a text that is no entry is
    // no choice (-1), which the handler mends or keeps.
    const auto onEditableList = [&](const char* name, void (*handler)(Document&)) {
        auto* box = page.findChild<QComboBox*>(QString::fromUtf8(name));
        if (!box)
            return;
        connect(box, &QComboBox::editTextChanged, this, [this, box, name, handler](const QString& text) {
            // With "円" in waku the index stored is 5; while a text is half typed and matches no
            // entry, it is -1. The name must have a row in the settings table, as the result of
            // FindSetting is used directly.
            SetSettingValue(*m_doc, *FindSetting(QLatin1String(name)), box->findText(text, Qt::MatchExactly));
            handler(*m_doc);
        });
        // Picking an entry leaves its text unmarked (the click handlers).
        connect(box, &QComboBox::activated, this, [box] {
            if (QLineEdit* edit = box->lineEdit())
                edit->deselect();
        });
    };
    // textChanged comes with each change of the text, so a number takes effect while it is being
    // typed, and also when code sets it.
    const auto onNumber = [&](const char* name, void (*handler)(Document&)) {
        if (auto* box = page.findChild<QSpinBox*>(QString::fromUtf8(name)))
            connect(box, &QSpinBox::textChanged, this, [this, name, handler] {
                takeSetting(name);
                handler(*m_doc);
            });
    };
    // valueChanged also comes when code moves the bar, not just from the user.
    const auto onScroll = [&](const char* name, void (*handler)(Document&)) {
        if (auto* bar = page.findChild<QScrollBar*>(QString::fromUtf8(name)))
            connect(bar, &QScrollBar::valueChanged, this, [this, name, handler] {
                takeSetting(name);
                handler(*m_doc);
            });
    };
    const auto onCheck = [&](const char* name, void (*handler)(Document&)) {
        // The state passed with the click is not needed, since takeSetting reads the box itself.
        onClick(name, [this, name, handler](bool) {
            takeSetting(name);
            handler(*m_doc);
        });
    };

    // The font page.
    if (auto* list = page.findChild<QListWidget*>(QString::fromUtf8("LBfont")))
        connect(list, &QListWidget::currentTextChanged, this, [&doc](const QString& name) {
            // The list reports an empty text when it no longer has a current entry; that is no
            // choice of a font.
            if (!name.isEmpty())
                LBfontClick(doc, name);
        });
    static const NamedStyle styles[] = {
        {"CBfontbold", FontStyle::Bold},
        {"CBfontitalic", FontStyle::Italic},
        {"CBfontunderline", FontStyle::Underline},
        {"CBfontstrikeout", FontStyle::StrikeOut},
    };
    for (const NamedStyle& s : styles)
        onClick(s.name, [&doc, style = s.style](bool on) { FontStyleBoxClick(doc, style, on); });
    onList("Scolor", ScolorChange);
    onClick("SBfontcolorset", [&doc](bool) { SBfontcolorsetClick(doc); });
    onRadio("RGfontstyle", RGfontstyleClick);
    onNumber("SEfont", SEfontChange);
    onList("CBfontshadow1", CBfontshadow1Change);
    onClick("SBfontshadowcolor", [&doc](bool) { SBfontshadowcolorClick(doc); });
    // Not bound by onEditableList: the handler is given the text itself, and no index is stored
    // here beforehand.
    if (auto* box = page.findChild<QComboBox*>(QString::fromUtf8("CBfontshadow2")))
        connect(box, &QComboBox::editTextChanged, this,
                [&doc](const QString& text) { CBfontshadow2Change(doc, text); });
    onNumber("SEfontoutline", SEfontoutlineChange);

    // The style page.
    onRadio("RGSIZE", RGSIZEClick);
    onRadio("RGSET", RGSETClick);
    onScroll("cbai", cbaiChange);
    onScroll("cbaiH", cbaiHChange);

    // The frame and background page.
    onCheck("Penline", PenlineClick);
    onEditableList("waku", wakuChange);
    onEditableList("penstyle", penstyleChange);
    onList("pencolor", pencolorChange);
    onClick("SBwakucolorset", [&doc](bool) { SBwakucolorsetClick(doc); });
    onNumber("penwidth", penwidthChange);
    onScroll("wakuset", wakusetChange);
    onCheck("Penbrush", PenbrushClick);
    onEditableList("brushstyle", brushstyleChange);
    onList("brushcolor", brushcolorChange);
    onClick("SBbrushcolorset", [&doc](bool) { SBbrushcolorsetClick(doc); });
    onCheck("BG", BGClick);
    // Pattern and colour of the background share one handler. Which of them changed shows just in
    // the setting that was written before.
    onEditableList("BGstyle", BGcolorChange);
    onList("BGcolor", BGcolorChange);
    onClick("SBbgcolorset", [&doc](bool) { SBbgcolorsetClick(doc); });

    // The controls of both lists given to PanelKeys below; one added there must be added here as
    // well, or the filter is never installed on it.
    static const char* const keyed[]
        = {"SEfont", "CBfontshadow1", "Scolor",   "CBfontshadow2", "BGcolor",   "BGstyle",
           "waku",   "penstyle",      "pencolor", "brushstyle",    "brushcolor"};
    PanelKeys* keys = nullptr;
    for (const char* name : keyed) {
        QWidget* w = page.findChild<QWidget*>(QString::fromUtf8(name));
        if (!w)
            continue;
        // Made when the first of these controls turns up, so a page without any of them gets no
        // filter; the controls of one page share one.
        if (!keys)
            keys = new PanelKeys(*this, {QStringLiteral("SEfont"), QStringLiteral("CBfontshadow1")},
                                 {QStringLiteral("Scolor"), QStringLiteral("CBfontshadow1"),
                                  QStringLiteral("CBfontshadow2"), QStringLiteral("BGcolor"),
                                  QStringLiteral("BGstyle"), QStringLiteral("waku"),
                                  QStringLiteral("penstyle"), QStringLiteral("pencolor"),
                                  QStringLiteral("brushstyle"), QStringLiteral("brushcolor")});
        w->installEventFilter(keys);
        // The number box and the line edit inside it are separate widgets, and a key may reach
        // either one, so the filter watches both.
        if (auto* spin = qobject_cast<QSpinBox*>(w))
            spin->findChild<QLineEdit*>()->installEventFilter(keys);
    }
}
