// The settings pages are built when first shown. A page first shown after a
// file was read shows what the page shows when it was built before the read.
#include "model/document.h"
#include "tests/support/outputfiles.h"
#include "tests/support/testwindow.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTabWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every page here must still be unbuilt after the read in the second window, and is then shown for
// the first time.
const char* const latePages[] = {"TS2", "TS3", "TS4", "TS5", "TS6"};

// A sign whose pages differ from a new document's on every page.
QByteArray signFile()
{
    // The values asserted one by one at the end of the test come from here: OutLine=20 is expected
    // in SEfontoutline, Bai=60 in cbai and Lbai2, Left=15 in haniX. Change both places together.
    const QString text = QStringLiteral("[System]\r\nProgram=MIVRO\r\nVersion=4.3\r\n"
                                        "[Font]\r\nName=ＭＳ ゴシック\r\nStyle=3\r\nSColor=4\r\nEfect=2\r\n"
                                        "ShadowWidth=5\r\nShadow=6\r\nOutLine=20\r\n"
                                        "[Prop]\r\nSize=1\r\nSet=2\r\nBai=60\r\n"
                                        "[BG]\r\nBG=1\r\nStyle=2\r\nColor=5\r\n"
                                        "[Waku]\r\nWaku=1\r\nStyle=2\r\nPenWidth=3\r\nWakuset=70\r\n"
                                        "[Hani]\r\nHani=2\r\nLeft=15\r\nTop=12\r\n"
                                        "[Memo]\r\nCount=2\r\n[Line01]\r\nLine=#本日休業#\r\n"
                                        "[Line02]\r\nLine=#Closed today#\r\n");
    // The sign is written as Shift_JIS bytes. The call yields a proxy that refers to the encoder,
    // and the return type converts it to a QByteArray while the encoder is still alive.
    QStringEncoder toShiftJis("Shift_JIS");
    return toShiftJis(text);
}

// What every named control of the page shows: its value, choice, text and
// whether it is on.
QStringList shownOn(QWidget& page)
{
    QStringList shown;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        // Unnamed widgets and those named "qt_..." are Qt's inner parts, such as a spin box's line
        // edit, and say nothing that the named control does not.
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // Each line begins with the name and enabled state, and the first matching cast adds the
        // rest. A chosen radio item reads like "RGSETItem2 on checked=1" followed by its caption.
        // A control of no listed kind keeps only name and state.
        QString state = name + (w->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            state += QStringLiteral(" checked=%1 %2").arg(button->isChecked()).arg(button->text());
        else if (auto* box = qobject_cast<QComboBox*>(w))
            state += QStringLiteral(" index=%1 %2").arg(box->currentIndex()).arg(box->currentText());
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            state += QStringLiteral(" %1-%2 %3").arg(spin->minimum()).arg(spin->maximum()).arg(spin->text());
        else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
            state += QStringLiteral(" %1-%2 %3")
                         .arg(slider->minimum())
                         .arg(slider->maximum())
                         .arg(slider->value());
        else if (auto* label = qobject_cast<QLabel*>(w))
            state += QLatin1Char(' ') + label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            state += QLatin1Char(' ') + edit->text();
        else if (auto* list = qobject_cast<QListWidget*>(w))
            state += QStringLiteral(" row=%1").arg(list->currentRow());
        shown.append(state);
    }
    // findChildren follows the order in which widgets were created, which may differ between early
    // and late building. Sorted lists compare by content alone.
    shown.sort();
    return shown;
}

// One way for a file to reach the window, with a text that names it in failure messages.
struct Arrival
{
    const char* how;
    // Reads the file into the window.
    std::function<void(MainWindow&, const QString&)> read;
};

// In the first way the file is read as part of FormCreate. In the second, FormCreate runs with an
// empty path and the file comes afterwards, into a window already set up.
const Arrival arrivals[] = {
    {"named on the command line", [](MainWindow& w, const QString& path) { w.FormCreate(path); }},
    {"dropped on the window",
     [](MainWindow& w, const QString& path) {
         w.FormCreate(QString());
         w.WMDropFiles({path});
     }},
};

// Works for a page that has not been built too: the page widget itself already exists, and only
// its contents come later.
QWidget* page(TestWindow& w, const char* name)
{
    return w->pageControl()->findChild<QWidget*>(QString::fromUtf8(name));
}

} // namespace

// Records what each page shows in a window whose pages were built before the read, then compares a
// second window that builds each page only when it comes to the front. Both windows read the same
// bytes in the same way.
TEST(LatePages, APageFirstShownAfterAReadShowsTheDocumentAsOneBuiltBefore)
{
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.how);
        QHash<QString, QStringList> expected;
        {
            // This window lives only within the inner block. Its pages are kept as strings, so it
            // is gone before the second window is created.
            TestWindow before;
            const QString path = before.lastState.filePath(QStringLiteral("sign.mvf"));
            outputfiles::writeFile(path, signFile());
            // Must come before the read: it makes this the window whose existing controls are
            // updated by the file.
            before->buildAllPages();
            arrival.read(*before, path);
            for (const char* name : latePages) {
                // The reference pages are brought to the front as well, so both windows go through
                // the same showing step before their state is taken.
                before->pageControl()->setCurrentWidget(page(before, name));
                QApplication::processEvents();
                expected.insert(QString::fromUtf8(name), shownOn(*page(before, name)));
            }
        }

        TestWindow after;
        const QString path = after.lastState.filePath(QStringLiteral("sign.mvf"));
        outputfiles::writeFile(path, signFile());
        arrival.read(*after, path);
        // Checked for all pages before any is shown. If one had been built already, the comparison
        // would no longer cover late building.
        for (const char* name : latePages)
            ASSERT_FALSE(after->isPageBuilt(page(after, name))) << name;
        for (const char* name : latePages) {
            SCOPED_TRACE(name);
            after->pageControl()->setCurrentWidget(page(after, name));
            QApplication::processEvents();
            EXPECT_EQ(shownOn(*page(after, name)), expected.value(QString::fromUtf8(name)));
        }

        // The values are the file's, not a new document's.
        const auto control
            = [&after](const char* name) { return after->findChild<QWidget*>(QString::fromUtf8(name)); };
        // Equal lists alone would also come from two windows that both ignored the file, so single
        // values are checked against signFile.
        EXPECT_EQ(qobject_cast<QSpinBox*>(control("SEfontoutline"))->text(), QStringLiteral("20"));
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("RGfontstyleItem2"))->isChecked());
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("CBfontitalic"))->isChecked());
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("RGSETItem2"))->isChecked());
        EXPECT_EQ(qobject_cast<QAbstractSlider*>(control("cbai"))->value(), 60);
        EXPECT_EQ(qobject_cast<QLabel*>(control("Lbai2"))->text(), QStringLiteral("60%"));
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("Penline"))->isChecked());
        EXPECT_EQ(qobject_cast<QSpinBox*>(control("penwidth"))->text(), QStringLiteral("3"));
        EXPECT_TRUE(qobject_cast<QAbstractButton*>(control("haniItem2"))->isChecked());
        EXPECT_EQ(qobject_cast<QSpinBox*>(control("haniX"))->text(), QStringLiteral("15"));
        // The enabled state follows the file too: with Hani=2, haniX can be edited while haniw
        // cannot.
        EXPECT_TRUE(control("haniX")->isEnabled());
        EXPECT_FALSE(control("haniw")->isEnabled());
        EXPECT_EQ(qobject_cast<QLineEdit*>(control("Efont"))->text(), QStringLiteral("ＭＳ ゴシック"));
        EXPECT_EQ(qobject_cast<QListWidget*>(control("LBfont"))->currentItem()->text(),
                  QStringLiteral("ＭＳ ゴシック"));
    }
}
