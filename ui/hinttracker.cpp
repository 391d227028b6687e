#include "ui/hinttracker.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

HintTracker::HintTracker(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

HintTracker::~HintTracker()
{
    qApp->removeEventFilter(this);
}

void HintTracker::setHint(const QString& hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    Q_EMIT hintChanged(hint);
}

void HintTracker::watchMenu(QMenu* menu)
{
    connect(menu, &QMenu::hovered, this, [this](QAction* action) { setHint(action->statusTip()); });
    // A closed menu describes nothing: once the last one is gone (Escape, a
    // command, a click elsewhere), the hint of its entry goes as well.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!QApplication::activePopupWidget())
                setHint(QString());
        });
    });
}

void HintTracker::watchMenuBar(QMenuBar* bar)
{
    connect(bar, &QMenuBar::hovered, this, [this](QAction* action) { setHint(action->statusTip()); });
}

QString HintTracker::longHintOf(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w->isWindow())
            break;
    }
    return {};
}

bool HintTracker::inWindow(const QWidget* w) const
{
    return m_window && w && (w == m_window || m_window->isAncestorOf(w));
}

bool HintTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!inWindow(w))
        return false;
    if (event->type() == QEvent::Enter) {
        setHint(longHintOf(w));
    } else {
        // Leaving a control back into its parent sends no enter to the parent;
        // a sibling entered next overrides this at once.
        setHint(w == m_window ? QString() : longHintOf(w->parentWidget()));
    }
    return false;
}
