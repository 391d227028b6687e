#include "model/document.h"
#include "persist/laststate.h"
#include "persist/settingsfile.h"
#include "tests/support/testwindow.h"
#include "ui/statuspanels.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

// The main window shows all of its controls however it starts: with no last
// state, from a last state smaller than it needs, at any screen scaling
// (QT_SCALE_FACTOR; ctest runs these tests at 1, 1.5 and 2).
namespace {

std::string describe(const QWidget* w)
{
    QString path;
    for (const QWidget* p = w; p; p = p->parentWidget())
        path = (p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                          : p->objectName())
            + (path.isEmpty() ? QString() : QStringLiteral("/") + path);
    return path.toStdString();
}

// The width a control's caption needs, 0 for one without a caption.
int captionWidth(const QWidget* w)
{
    if (auto* tool = qobject_cast<const QToolButton*>(w))
        return tool->toolButtonStyle() == Qt::ToolButtonIconOnly || tool->text().isEmpty()
            ? 0
            : tool->minimumSizeHint().width();
    // The style's least width of a push button is no need of its caption.
    if (auto* push = qobject_cast<const QPushButton*>(w))
        return push->text().isEmpty() ? 0
                                      : push->fontMetrics().horizontalAdvance(push->text().remove('&')) + 4;
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? 0 : button->minimumSizeHint().width();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text().isEmpty() || qobject_cast<const StatusPanels*>(label->parentWidget())
            ? 0
            : label->minimumSizeHint().width();
    return 0;
}

// Every control shown lies within its parent, and every caption has the room
// it needs; sibling controls do not cover one another (flat tool buttons
// share their one-pixel edge; a caption's empty margin may reach under the
// control it names). The status bars' panels keep their widths and
// end at the window's edge, as status bars do.
void expectNothingCut(QWidget& window)
{
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(&window) || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QWidget* parent = w->parentWidget();
        if (!qobject_cast<const StatusPanels*>(parent)) {
            EXPECT_TRUE(parent->rect().contains(w->geometry()))
                << describe(w) << " at " << w->geometry().x() << "," << w->geometry().y() << " "
                << w->geometry().width() << "x" << w->geometry().height() << " in " << parent->width() << "x"
                << parent->height();
        }
        if (const int needed = captionWidth(w)) {
            EXPECT_GE(w->width(), needed)
                << describe(w) << " is too narrow for its caption: " << w->width() << " < " << needed;
            // A line of the caption's font fits.
            EXPECT_GE(w->height(), w->fontMetrics().height())
                << describe(w) << " is too low for its caption: " << w->height() << " < "
                << w->fontMetrics().height();
        }
        if (w->objectName().isEmpty())
            continue;
        for (QWidget* sibling : widgets) {
            if (sibling == w || sibling->parentWidget() != parent || sibling->objectName().isEmpty()
                || !sibling->isVisibleTo(&window) || sibling->objectName() < w->objectName()
                || qobject_cast<QLabel*>(w) || qobject_cast<QLabel*>(sibling))
                continue;
            const QRect shared = w->geometry().intersected(sibling->geometry());
            EXPECT_FALSE(shared.width() > 1 && shared.height() > 1)
                << describe(w) << " covers " << describe(sibling);
        }
    }
}

void expectEveryPageWhole(MainWindow& window)
{
    QTabWidget* pc = window.pageControl();
    for (int i = 0; i < pc->count(); ++i) {
        SCOPED_TRACE(pc->tabText(i).toStdString());
        pc->setCurrentIndex(i);
        QApplication::processEvents();
        expectNothingCut(window);
        // The tabs all show their captions, without scrolling.
        const QTabBar* tabs = pc->tabBar();
        EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width() - 1);
    }
    pc->setCurrentIndex(0);
}

TEST(WindowSize, FirstStartShowsEveryControl)
{
    TestWindow w(false);
    w->show();
    QApplication::processEvents();
    SCOPED_TRACE(QStringLiteral("scale %1").arg(w->devicePixelRatioF()).toStdString());
    EXPECT_GE(w->width(), w->minimumWidth());
    EXPECT_GE(w->height(), w->minimumHeight());
    expectEveryPageWhole(*w);
}

TEST(WindowSize, AtItsMinimumNothingIsCut)
{
    TestWindow w;
    w->resize(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), w->minimumSize());
    expectEveryPageWhole(*w);
}

// A last state written for a smaller window (or by the Windows program) is
// raised to the smallest size that shows everything; a larger one is kept.
TEST(WindowSize, AStoredSizeBelowTheMinimumIsRaised)
{
    const struct
    {
        int width, height;
    } cases[] = {{640, 480}, {300, 200}, {900, 300}, {1100, 820}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
        TestWindow w(false);
        QFile file(LastStatePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[System]\r\nVersion=4.3\r\n[Form]\r\nLeft=10\r\nTop=10\r\nWidth=%1\r\n"
                                  "Height=%2\r\n")
                       .arg(c.width)
                       .arg(c.height)
                       .toLatin1());
        file.close();
        w->FormCreate(QString());
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(w->size(),
                  QSize(std::max(c.width, w->minimumWidth()), std::max(c.height, w->minimumHeight())));
        expectNothingCut(*w);
    }
}

} // namespace
