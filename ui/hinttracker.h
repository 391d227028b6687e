#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

// The application hint: the long hint of the control under the pointer (or of
// its nearest enclosing control that has one), or of the highlighted menu
// entry. A control's long hint is its status tip; its tooltip is the short one.
class HintTracker : public QObject
{
    Q_OBJECT
public:
    // Follows the pointer over window and its children.
    explicit HintTracker(QWidget* window);
    ~HintTracker() override;

    QString hint() const { return m_hint; }
    void setHint(const QString& hint);
    // Highlighting an entry of this menu (or of its submenus) shows its long hint.
    void watchMenu(QMenu* menu);
    // The same for the titles of a menu bar, which carry no hint: highlighting
    // one empties it.
    void watchMenuBar(QMenuBar* bar);

    // The long hint of w, or of its nearest enclosing widget that has one.
    static QString longHintOf(const QWidget* w);

Q_SIGNALS:
    void hintChanged(const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(const QWidget* w) const;

    QPointer<QWidget> m_window;
    QString m_hint;
};
