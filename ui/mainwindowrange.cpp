// The page "印刷範囲" and the paper commands at work: the controls write their
// settings by the settings table, then run the core's handlers.
#include "commands/papercommands.h"
#include "commands/printrangepanel.h"
#include "model/document.h"
#include "ui/mainwindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Enter in a millimetre box repaints and moves on (haniYKeyDown for the
// margins, haniwKeyDown for the sizes); other keys are the box's.
class MillimetreBoxKeys : public QObject
{
public:
    MillimetreBoxKeys(QObject* parent, Document& doc, bool size)
        : QObject(parent)
        , m_doc(doc)
        , m_size(size)
    { }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return m_size ? haniwKeyDown(m_doc, key) : haniYKeyDown(m_doc, key);
    }

private:
    Document& m_doc;
    bool m_size;
};

constexpr int MaxDigits = 4;

} // namespace

void MainWindow::bindRangePage()
{
    Document& doc = *m_doc;
    for (const char* name : {"SBpaper", "Bprinter", "Lpaper", "Mprinter", "KS2", "KS3"})
        bind(QString::fromUtf8(name), [&doc] { BprinterClick(doc); });
    bind(QStringLiteral("SBorient"), [&doc] { SBorientClick(doc); });
}

void MainWindow::bindRangePageControls(QWidget& page)
{
    Document& doc = *m_doc;
    auto* group = page.findChild<QWidget*>(QStringLiteral("hani"));
    if (!group)
        return;
    for (QRadioButton* item : group->findChildren<QRadioButton*>()) {
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            takeSetting("hani");
            haniClick(*m_doc);
        });
    }
    if (auto* box = page.findChild<QCheckBox*>(QStringLiteral("haniC")))
        connect(box, &QCheckBox::clicked, this, [this] {
            takeSetting("haniC");
            haniCClick(*m_doc);
        });

    // The millimetre boxes have no change handler: what is typed is the
    // setting, which the next repaint reads.
    struct Box
    {
        const char* name;
        bool size;
    };
    static const Box boxes[] = {{"haniY", false},  {"haniY2", false}, {"haniX", false},
                                {"haniX2", false}, {"haniw", true},   {"haniH", true}};
    auto* marginKeys = new MillimetreBoxKeys(this, doc, false);
    auto* sizeKeys = new MillimetreBoxKeys(this, doc, true);
    for (const Box& b : boxes) {
        auto* box = page.findChild<QSpinBox*>(QLatin1String(b.name));
        if (!box)
            continue;
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->setMaxLength(MaxDigits);
        // The box takes its keys first and hands most to its editor.
        box->installEventFilter(b.size ? sizeKeys : marginKeys);
        edit->installEventFilter(b.size ? sizeKeys : marginKeys);
        connect(box, &QSpinBox::textChanged, this, [this, name = b.name] { takeSetting(name); });
    }
    if (auto* box = page.findChild<QSpinBox*>(QStringLiteral("SEpoint"))) {
        box->findChild<QLineEdit*>()->setMaxLength(MaxDigits);
        connect(box, &QSpinBox::textChanged, this, [this] {
            takeSetting("SEpoint");
            SEpointChange(*m_doc);
        });
    }
}
