/*
 * Tests printing one sign per block of a text list, from splitting the lines and reading the file
 * to the finished print job. The splitting and reading tests need no document. The job tests share
 * a fixture with a template document and a recording printer, whose pages are collected as images.
 * They compare those pages with signs printed singly, and check the progress calls and the job
 * counts for a full, an empty and a cancelled run.
 */
#include "commands/signlist.h"
#include "model/document.h"
#include "platform/textcodec.h"
#include "render/listjob.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "tests/support/imageprobes.h"
#include "tests/support/outputfiles.h"
#include "tests/support/recordingprogress.h"
#include "tests/support/testdocument.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace imageprobes;

// The second block has two lines, and the third starts with a character that takes two UTF-16
// units in a QString.
const QList<QStringList> NamePlates{
    {QStringLiteral("山田 太郎")},
    {QStringLiteral("営業部"), QStringLiteral("鈴木 花子")},
    {QStringLiteral("𠮷田 一郎")},
};

class SignListJob : public ::testing::Test
{
protected:
    SignListJob()
    {
        // The single signs printed for comparison repeat this sheet and font, since the pages are
        // compared pixel by pixel.
        t.printer.setSheet(100, 1169, 827, 0, 0, 1169, 827);
        t.printer.setFonts({QStringLiteral("IPAGothic")});
        t.doc.settings.Font.Name = QStringLiteral("IPAGothic");
        t.doc.settings.Memo1 = {QStringLiteral("ひな形")};
        t.doc.saveDialogFileName = QStringLiteral("/x/plate.mvf");
        // The deep copy keeps each stored page independent of the image the printer hands out.
        t.printer.onPageFinished = [this](const QImage& page, int) { pages.append(page.copy()); };
        RenderPreview(t.doc);
    }

    TestDocument t;
    RecordingProgress progress;
    QList<QImage> pages;
};

} // namespace

TEST(SignList, EmptyLinesSeparateTheBlocks)
{
    struct Case
    {
        QStringList lines;
        QList<QStringList> blocks;
    };
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    const Case cases[] = {
        {{}, {}},
        {{QString(), QStringLiteral("  "), QStringLiteral("\u3000")}, {}},
        {{a}, {{a}}},
        {{a, b, QString(), c}, {{a, b}, {c}}},
        // Several empty lines, and empty lines around, make no empty blocks.
        {{QString(), a, QString(), QString(), QStringLiteral(" \t"), b, QString()}, {{a}, {b}}},
        // Spaces inside a block are the sign's own.
        {{QStringLiteral("  a"), QStringLiteral("b  ")}, {{QStringLiteral("  a"), QStringLiteral("b  ")}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lines.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(SplitSignList(k.lines), k.blocks);
    }
}

TEST(SignList, ReadsUtf8AndCp932AsTheTextImportDoes)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("山田 太郎\r\n\r\n営業部\r\n鈴木 花子\r\n");
    const QList<QStringList> expected{{QStringLiteral("山田 太郎")},
                                      {QStringLiteral("営業部"), QStringLiteral("鈴木 花子")}};
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // No encoding is passed to ReadSignList, so it has to tell UTF-8 from CP932 by the bytes. The
    // byte order mark must not end up in the first name, and bare line feeds must split lines and
    // blocks just as CRLF does.
    const Case cases[] = {
        {"utf8.txt", text.toUtf8()},
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"cp932.txt", TextCodec::encode(text, TextEncoding::Cp932)},
        {"lf.txt", TextCodec::encode(QString(text).remove(QLatin1Char('\r')), TextEncoding::Cp932)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        outputfiles::writeFile(path, c.bytes);
        QString error;
        const std::optional<QList<QStringList>> blocks = ReadSignList(path, &error);
        ASSERT_TRUE(blocks) << qPrintable(error);
        EXPECT_EQ(*blocks, expected);
    }
    QString error;
    // A file that cannot be read gives no value and a message, which keeps it apart from a list
    // without blocks.
    EXPECT_FALSE(ReadSignList(dir.filePath(QStringLiteral("absent.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Each page is the sign the document would print with that block as its text.
TEST_F(SignListJob, EveryBlockIsOnePageAsItsOwnSign)
{
    ASSERT_EQ(PrintSignList(t.doc, NamePlates, progress), PrintResult::Completed);
    // The blocks share one job, so the list is completed or discarded as a whole.
    EXPECT_EQ(t.printer.completedJobs(), 1);
    EXPECT_EQ(t.printer.pagesInLastJob(), 3);
    EXPECT_EQ(t.printer.lastTitle(), QStringLiteral("Mivro:plate.mvf"));
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(progress.lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(progress.lines[i].label, QStringLiteral("%1 / 3 枚").arg(i + 1));
        EXPECT_EQ(progress.lines[i].count, 3);
    }
    // The percentage counts the page being started: 1 of 3 gives 33, not 0.
    EXPECT_EQ(progress.lines[0].percent, 33);
    // The template is left as it was.
    EXPECT_EQ(t.doc.settings.Memo1, QStringList{QStringLiteral("ひな形")});

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TestDocument one;
        one.printer.setSheet(100, 1169, 827, 0, 0, 1169, 827);
        one.printer.setFonts({QStringLiteral("IPAGothic")});
        // Copied after the list was printed, so the template's settings must have come through the
        // job intact. Only the text is then replaced.
        one.doc.settings = t.doc.settings;
        one.doc.settings.Memo1 = NamePlates[i];
        RenderPreview(one.doc);
        RecordingProgress quiet;
        ASSERT_EQ(PrintDocument(one.doc, quiet), PrintResult::Completed);
        // Two blank pages would also be equal, so the page must have ink on it first.
        ASSERT_GT(inkedPixels(pages[i]), 0);
        EXPECT_EQ(inkBounds(pages[i]), inkBounds(one.printer.page()));
        EXPECT_EQ(pages[i], one.printer.page());
    }
    // A two-line block is laid out as two lines, not as one long one.
    EXPECT_NE(inkBounds(pages[0]).height(), inkBounds(pages[1]).height());
}

TEST_F(SignListJob, EmptyListPrintsNothingAndSaysSo)
{
    EXPECT_EQ(PrintSignList(t.doc, {}, progress), PrintResult::NoText);
    ASSERT_EQ(t.dialogs.messages.size(), 1);
    EXPECT_EQ(t.dialogs.messages[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(t.dialogs.messages[0].text, QStringLiteral("一覧に印刷するテキストがありません！"));
    // The empty list is turned down before any progress is shown or a print job begins.
    EXPECT_TRUE(progress.calls.isEmpty());
    EXPECT_EQ(t.printer.completedJobs() + t.printer.abortedJobs(), 0);
}

TEST_F(SignListJob, CancelBetweenPagesDiscardsTheJob)
{
    // The flag is set while page 2 is being announced. Page 3 is then never announced, which
    // leaves two progress lines, and the finished first page is dropped with the aborted job.
    progress.onLineStarted = [&](int page) {
        if (page == 2)
            t.doc.PrintCancelled = true;
    };
    EXPECT_EQ(PrintSignList(t.doc, NamePlates, progress), PrintResult::Cancelled);
    EXPECT_EQ(t.printer.abortedJobs(), 1);
    EXPECT_EQ(t.printer.completedJobs(), 0);
    EXPECT_EQ(progress.lines.size(), 2);
    // A cancelled job must still close the progress display and then enable the controls again, in
    // this order.
    EXPECT_EQ(progress.calls.mid(progress.calls.size() - 2),
              (QStringList{QStringLiteral("end"), QStringLiteral("controls(on)")}));
}
