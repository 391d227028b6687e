#include "ui/statuspanels.h"

#include <QHBoxLayout>
#include <QLabel>

StatusPanels::StatusPanels(const QString& name, const QList<int>& widths, int height, QWidget* parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFixedHeight(height);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("%1Panel%2").arg(name).arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(widths[i]);
        panel->setTextFormat(Qt::PlainText);
        panel->setIndent(2);
        // A long hint must not widen the window.
        panel->setMinimumWidth(0);
        layout->addWidget(panel);
        m_panels.append(panel);
    }
    layout->addStretch(1);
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
