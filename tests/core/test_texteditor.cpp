/*
 * Checks the path between an edit box's single string, the list of lines the core works with, and
 * the bytes of a text file. EditorLines and EditorText are tested as a pair, LineFromPosition and
 * LineStart as index arithmetic on the same string. The file tests feed raw bytes to
 * DecodeTextFileLines, then write and read through a temporary folder.
 */
#include "model/texteditor.h"
#include "persist/textfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(EditorLines, FinalLineBreakEndsTheLastLine)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // A break closes a line and opens none: "a\n" is one line, "a\n\n" is "a" and an empty one.
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\n"), {QStringLiteral("a")}},
        {QStringLiteral("a\n\n"), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorLines(c.text), c.lines) << c.text.toStdString();
        // Lines the core sets come back unchanged from the editor.
        EXPECT_EQ(EditorLines(EditorText(c.lines)), c.lines) << c.text.toStdString();
    }
}

TEST(EditorLines, PositionsCountOneCharacterPerLineBreak)
{
    const QString text = QStringLiteral("ab\ncde\n");
    EXPECT_EQ(LineFromPosition(text, 0), 0);
    EXPECT_EQ(LineFromPosition(text, 2), 0);
    EXPECT_EQ(LineFromPosition(text, 3), 1);
    EXPECT_EQ(LineFromPosition(text, 7), 2);
    EXPECT_EQ(LineStart(text, 1), 3);
    EXPECT_EQ(LineStart(text, 2), 7);
    EXPECT_EQ(LineStart(text, 5), 7);
}

TEST(TextFile, EveryKindOfLineEndEndsALine)
{
    struct Case
    {
        QByteArray bytes;
        QStringList lines;
    };
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    // "\r\n" is one break, but "\n\r" is two, which leaves an empty line between a and b.
    const Case cases[] = {
        {"a\r\nb\r\n", ab},
        {"a\rb", ab},
        {"a\nb\n", ab},
        {"a\r\n\r\n", {QStringLiteral("a"), QString()}},
        {"a\n\rb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextFileLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(TextFile, ReadsUtf8WithOrWithoutMarkAndCp932Otherwise)
{
    const QStringList sign{QStringLiteral("本日休業"), QStringLiteral("ｱｲｳ")};
    EXPECT_EQ(DecodeTextFileLines(QByteArray("本日休業\r\nｱｲｳ")), sign);
    EXPECT_EQ(DecodeTextFileLines(QByteArray("\xEF\xBB\xBF本日休業\r\nｱｲｳ\r\n")), sign);
    // 本日休業 and half-width ｱｲｳ in CP932.
    EXPECT_EQ(DecodeTextFileLines(QByteArray("\x96\x7B\x93\xFA\x8B\x78\x8B\xC6\r\n\xB1\xB2\xB3")), sign);
}

TEST(TextFile, ExportEndsEveryLineInCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.txt"));
    QString error;
    ASSERT_TRUE(WriteTextFile(path, {QStringLiteral("一"), QStringLiteral("two"), QString()}, &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("一\r\ntwo\r\n\r\n"));
}

TEST(TextFile, FailuresSayWhy)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(ReadTextFile(dir.filePath(QStringLiteral("missing.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
    // Cleared so that the message of the failed read cannot satisfy the check on the write.
    error.clear();
    EXPECT_FALSE(
        WriteTextFile(dir.filePath(QStringLiteral("no/such/folder.txt")), {QStringLiteral("a")}, &error));
    EXPECT_FALSE(error.isEmpty());
}
