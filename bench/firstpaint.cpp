// Preloaded into a Qt program (LD_PRELOAD=libfirstpaint.so), it ends the
// program as soon as the widget named in FIRSTPAINT_OBJECT has been painted
// for the first time and its window flushed: the time from the start of the
// process to its end is then the time to the first painted sheet.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QString name)
        : m_name(std::move(name))
    { }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && object->objectName() == m_name) {
            m_seen = true;
            // After the paint the window is flushed; the next turn of the loop ends it.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QString m_name;
    bool m_seen = false;
};

void installFirstPaint()
{
    const QString name = qEnvironmentVariable("FIRSTPAINT_OBJECT");
    if (name.isEmpty())
        return;
    QCoreApplication::instance()->installEventFilter(new FirstPaint(name));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaint)
