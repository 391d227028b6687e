#include "tests/support/testwindow.h"
#include "ui/hinttracker.h"
#include "ui/statuspanels.h"

#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void send(QWidget* w, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(w, &event);
}

QString panel0(TestWindow& w)
{
    return w->statusBar1()->panelText(0);
}

} // namespace

TEST(Hints, ToolButtonShowsShortTipAndLongStatus)
{
    TestWindow w;
    struct Case
    {
        const char* button;
        const char* tip;
        const char* status;
    };
    const Case cases[] = {
        {"SBprint", "印刷", "印刷します。"},
        {"SBnew", "新規作成 ", "ﾃｷｽﾄを削除し、各種設定を初期状態にします。"},
        {"SBmode1", "編集ﾓｰﾄﾞ", "印刷画面を一時止めます。"},
        {"SBdeleteall", "全文削除", "全文削除します。書式はそのままです。"},
    };
    for (const Case& c : cases) {
        QToolButton* b = w.button(c.button);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(c.tip));
        send(b, QEvent::Enter);
        EXPECT_EQ(panel0(w), QString::fromUtf8(c.status)) << c.button;
        send(b, QEvent::Leave);
    }
}

TEST(Hints, ControlWithoutHintShowsItsNearestEnclosingOne)
{
    TestWindow w;
    // The editor's viewport has no hint of its own; the editor has one.
    send(w->memo()->viewport(), QEvent::Enter);
    EXPECT_EQ(panel0(w), QStringLiteral("印刷するテキストを入力して下さい。"));
    // Back out of a tool button onto its bar, which has none, nor has anything above it.
    send(w.button("SBcut"), QEvent::Enter);
    EXPECT_EQ(panel0(w), QStringLiteral("範囲を切り取ります。"));
    send(w.button("SBcut"), QEvent::Leave);
    EXPECT_EQ(panel0(w), QString());
    // The status word panel of the editor carries its own.
    send(w->memoline(), QEvent::Enter);
    EXPECT_EQ(panel0(w), QStringLiteral("行数　　行：列　　モード"));
}

TEST(Hints, HighlightedMenuEntryShowsItsLongHint)
{
    TestWindow w;
    QMenu* file = w.action("Mfile")->menu();
    file->popup(QPoint(0, 0));
    QApplication::processEvents();
    // Highlighting an entry, by pointer or keyboard, hovers its action.
    w.action("Mexit")->hover();
    EXPECT_EQ(panel0(w), QStringLiteral("終了します。"));
    file->close();

    QMenu* help = w.action("Mhelp")->menu();
    help->popup(QPoint(0, 0));
    QApplication::processEvents();
    w.action("Mversion")->hover();
    EXPECT_EQ(panel0(w), QStringLiteral("バージョン情報を表示します。"));
    w.action("Mtesora")->hover();
    EXPECT_EQ(panel0(w), QString());
    help->close();

    // A title of the menu bar has no hint: highlighting it clears the last one.
    w.action("Mversion")->hover();
    ASSERT_FALSE(panel0(w).isEmpty());
    w.action("Mfile")->hover();
    EXPECT_EQ(panel0(w), QString());
}

TEST(Hints, TooltipsOnlyOnToolButtonsAndTheFontButton)
{
    TestWindow w;
    EXPECT_EQ(w.child("Bfont")->toolTip(), QStringLiteral("縦書きは＠のﾌｫﾝﾄを選んで下さい"));
    // The print button and the paper label name the printer the sign goes to.
    for (const char* name : {"Bprint", "Lpaper"})
        EXPECT_TRUE(w.child(name)->toolTip().contains(QStringLiteral("「Test Printer」"))) << name;
    EXPECT_EQ(w.child("Bprint")->statusTip(), QStringLiteral("印刷します。"));
    for (const char* name : {"Bprinter", "Bclose", "PaintBox1", "Memo1", "CBfont", "memoline"}) {
        EXPECT_TRUE(w.child(name)->toolTip().isEmpty()) << name;
        EXPECT_FALSE(w.child(name)->statusTip().isEmpty()) << name;
    }
}

TEST(Hints, PageControlShowsTheLongPartOfItsHintInTheStatusBarOnly)
{
    TestWindow w;
    const QList<std::pair<const char*, const char*>> cases{
        {"Scolor", "文字の色を選んで下さい。"},
        {"GBfontoutline", "10よりも多いと表示に時間がかかります。"},
        {"penstyle", "実線と枠内線以外は線の幅を変更できません。"},
        // The size and alignment groups' hints have an empty short part.
        {"RGSIZE", "各行の文字サイズ設定をします。"},
        {"RGSET", "各行の揃え方を設定します。"},
    };
    for (const auto& [control, status] : cases) {
        SCOPED_TRACE(control);
        QWidget* c = w.child(control);
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->toolTip().isEmpty());
        send(c, QEvent::Enter);
        EXPECT_EQ(panel0(w), QString::fromUtf8(status));
        send(c, QEvent::Leave);
    }
}
