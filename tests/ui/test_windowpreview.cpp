/*
 * Drives a real main window and checks that the preview box shows the document's drawn sheet, and
 * when that sheet is drawn anew. Typed text goes from the memo into settings.Memo1 in both display
 * modes; in real mode a drawing follows each key, in edit mode it waits for a command. The
 * previewRendered signal counts the drawings, and copies of previewImage show whether its content
 * changed.
 */
#include "model/document.h"
#include "tests/support/imageprobes.h"
#include "tests/support/testwindow.h"
#include "ui/previewbox.h"
#include "ui/statuspanels.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace imageprobes;

} // namespace

TEST(WindowPreview, ShowsTheSheetTheRendererDrew)
{
    TestWindow w;
    const Document& doc = w->document();
    // The first drawing came with the window.
    ASSERT_FALSE(doc.previewImage.isNull());
    // The box points at the document's own image, so the addresses are compared and not the
    // pixels.
    EXPECT_EQ(w->previewBox()->image(), &doc.previewImage);
    EXPECT_EQ(doc.previewPixelRatio, w->devicePixelRatioF());
    EXPECT_EQ(w->previewBox()->size(), doc.previewSize);
    // previewSize is in device-independent pixels, the image in device pixels, so the ratio has to
    // be taken out first.
    EXPECT_EQ(doc.previewImage.deviceIndependentSize().toSize(), doc.previewSize);
    // A4 landscape: wider than high, and as wide as the panel allows.
    EXPECT_GT(doc.previewSize.width(), doc.previewSize.height());
    EXPECT_EQ(doc.previewSize.width(), w->panelL2()->width() - 20);
}

TEST(WindowPreview, TypingInRealModeRedrawsAtEveryKey)
{
    TestWindow w;
    const Document& doc = w->document();
    // The document puts later drawings into the same previewImage, so a copy is needed to compare
    // against.
    const QImage blank = doc.previewImage.copy();
    QSignalSpy rendered(w.window.get(), &MainWindow::previewRendered);

    QTest::keyClicks(w->memo(), QStringLiteral("Ab"));
    EXPECT_EQ(rendered.count(), 2);
    EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("Ab")}));
    EXPECT_NE(doc.previewImage, blank);
    EXPECT_GT(inkedPixels(doc.previewImage), inkedPixels(blank));

    // A second line makes the letters smaller: the sheet changes again.
    const QImage oneLine = doc.previewImage.copy();
    QTest::keyClick(w->memo(), Qt::Key_Return);
    QTest::keyClicks(w->memo(), QStringLiteral("Cd"));
    EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("Ab"), QStringLiteral("Cd")}));
    EXPECT_NE(doc.previewImage, oneLine);
}

TEST(WindowPreview, TypingInEditModeLeavesTheSheetUntilARepaint)
{
    // Switching back to real mode and the three refresh commands all draw.
    for (const char* repaint : {"SBmode0", "SBrepaint", "KR1", "Button1"}) {
        TestWindow w;
        const Document& doc = w->document();
        w.button("SBmode1")->click();
        ASSERT_EQ(doc.settings.displayMode, DisplayMode::Edit);
        const QImage before = doc.previewImage.copy();
        // Connected after the switch to edit mode, so a drawing made by the switch itself is not
        // counted.
        QSignalSpy rendered(w.window.get(), &MainWindow::previewRendered);

        QTest::keyClicks(w->memo(), QStringLiteral("Ab"));
        EXPECT_EQ(rendered.count(), 0) << repaint;
        EXPECT_EQ(doc.previewImage, before) << repaint;
        // The document and the status follow the text all the same.
        EXPECT_EQ(doc.settings.Memo1, QStringList({QStringLiteral("Ab")})) << repaint;
        EXPECT_EQ(w->memoline()->panelText(1), QStringLiteral("1:3")) << repaint;

        // The names belong to an action, a tool button or another button, so the kinds are tried
        // in turn; the last lookup expects the name to exist.
        if (QAction* a = w.action(repaint))
            a->trigger();
        else if (QToolButton* b = w.button(repaint))
            b->click();
        else
            w.child<QAbstractButton>(repaint)->click();
        EXPECT_EQ(rendered.count(), 1) << repaint;
        EXPECT_NE(doc.previewImage, before) << repaint;
    }
}

TEST(WindowPreview, FollowsThePanelWhenTheWindowIsResized)
{
    TestWindow w;
    const Document& doc = w->document();
    const int before = doc.previewSize.width();
    w->resize(1200, 700);
    // Lets pending layout and resize events run before the sizes are read.
    QApplication::processEvents();
    EXPECT_EQ(doc.previewSize.width(), w->panelL2()->width() - 20);
    EXPECT_GT(doc.previewSize.width(), before);
    EXPECT_EQ(w->previewBox()->size(), doc.previewSize);
}
