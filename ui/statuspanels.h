#pragma once

#include <QFrame>
#include <QList>

class QLabel;

// A status bar of fixed-width text panels, as the window and the text page
// show them. Nothing else writes into it: the panels hold what their owners
// put there.
class StatusPanels : public QFrame
{
    Q_OBJECT
public:
    StatusPanels(const QString& name, const QList<int>& widths, int height, QWidget* parent);

    int panelCount() const { return m_panels.size(); }
    int panelWidth(int index) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QList<QLabel*> m_panels;
};
