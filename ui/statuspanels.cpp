#include "ui/statuspanels.h"

#include <QLabel>

StatusPanels::StatusPanels(const QString& name, const QList<int>& widths, int height, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFixedHeight(height);
    // The panels keep their widths however narrow the window is: those that
    // do not fit are cut at its edge rather than squeezed to their text, and
    // the bar never asks for a wider window.
    setMinimumWidth(0);
    int x = 0;
    for (int i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("%1Panel%2").arg(name).arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        panel->setIndent(2);
        panel->setGeometry(x, 2, widths[i], height - 2);
        x += widths[i] + 2;
        m_panels.append(panel);
    }
}

QSize StatusPanels::sizeHint() const
{
    return {0, height()};
}

QSize StatusPanels::minimumSizeHint() const
{
    return {0, height()};
}

int StatusPanels::panelWidth(int index) const
{
    return m_panels.value(index) ? m_panels[index]->width() : 0;
}

QString StatusPanels::panelText(int index) const
{
    return m_panels.value(index) ? m_panels[index]->text() : QString();
}

void StatusPanels::setPanelText(int index, const QString& text)
{
    if (QLabel* panel = m_panels.value(index))
        panel->setText(text);
}
