/*
 * Reads settings into a fresh TestDocument and checks which fields change, which keep their values
 * and how the window and printer are brought up to date. The larger part is a table: a case
 * prepares the document, one of its files is read in the given mode, and its check looks at the
 * result. The later tests cover what a fixture cannot express well, such as missing, locked or
 * endless files, and contents built in memory with huge counts or overlong lines. The load mode
 * decides how much is taken over, so some files appear in the table under two modes.
 */
#include "persist/settingsfile.h"
#include "platform/textcodec.h"
#include "tests/support/testdocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// MIVRO_TEST_DATA must be a string literal, since it is joined with the next literal at compile
// time.
QString fixture(const char* name)
{
    return QStringLiteral(MIVRO_TEST_DATA "/settings/") + QLatin1String(name);
}

// One row of the table. prepare runs before the read and sets values whose survival or loss check
// can then see; check also runs where result is false, so a stopped read is examined as closely as
// a complete one.
struct LoadCase
{
    const char* file;
    LoadMode mode;
    bool result;
    std::function<void(TestDocument&)> prepare;
    std::function<void(const TestDocument&)> check;
};

void nothing(TestDocument&) { }

class LoadFixture : public testing::TestWithParam<LoadCase>
{
};

TEST_P(LoadFixture, GivesTheFieldsTheFileHolds)
{
    const LoadCase& c = GetParam();
    TestDocument t;
    c.prepare(t);
    EXPECT_EQ(LoadSettingsFile(t.doc, fixture(c.file), c.mode), c.result);
    // However the read ended, the window is brought up to date.
    EXPECT_FALSE(t.doc.RepaintSuppressed);
    // The count is exact: one update for the whole read, in the rows that fail as in those that
    // succeed.
    EXPECT_EQ(t.view.count(QStringLiteral("showTextPage")), 1);
    c.check(t);
}

// Text put into a document before a read. It is still there after a settings-only or a failed
// read, and gone after reading a missing file.
const QStringList twoLines = {QStringLiteral("keep 1"), QStringLiteral("keep 2")};

// Builds a complete row that is recognised by its font name, so comparing the name is enough to
// see whether the read replaced the row.
LineSettings namedRow(const QString& name)
{
    LineSettings s;
    s.FontName = name;
    s.FontColor = QStringLiteral("黒色");
    s.Bai = QStringLiteral("100");
    return s;
}

// clang-format off
const LoadCase loadCases[] = {
    {"lines_quoted.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        // Blanks at the ends and quotation marks belong to the text and have to survive the read.
        EXPECT_EQ(t.doc.settings.Memo1,
                  QStringList({QStringLiteral("  two blanks  "), QStringLiteral("\"quoted\""), QStringLiteral("x")}));
    }},
    {"version20.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        // Version 2.0 puts no # marks around a line, so marks found there are part of the text and
        // stay.
        EXPECT_EQ(t.doc.settings.Memo1, QStringList({QStringLiteral("plain"), QStringLiteral("#kept#")}));
    }},
    {"no_version.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        // Lines without text still count: the list keeps two empty entries after the first instead
        // of shrinking to one.
        EXPECT_EQ(t.doc.settings.Memo1, QStringList({QStringLiteral("abc"), QString(), QString()}));
    }},
    {"bai_lower.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.cbai.position, 50);
    }},
    {"bai_upper.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        // The same position as from the file before, so both have to be understood alike.
        EXPECT_EQ(t.doc.settings.cbai.position, 50);
    }},
    {"stcolor_name.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.CustomFontColor, 0x000000FFu);
    }},
    {"stcolor_hex.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.CustomFontColor, 0x0000FF00u);
    }},
    // The read stops at the colour it cannot read: what came before stays.
    {"stcolor_word.mvf", LoadMode::FullState, false,
     [](TestDocument& t) { t.doc.settings.Scolor = 5; t.doc.CustomFontColor = 0x123456; },
     [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.Font.Name, QStringLiteral("Other"));
        EXPECT_EQ(t.doc.settings.Font.Color, 0x00FF0000u);
        // The colour that stopped the read is not stored either: this is still the value from
        // prepare. When a file is written, SColor and Size follow STColor, so Scolor keeps its 5
        // and RGSIZE its initial 0 below.
        EXPECT_EQ(t.doc.CustomFontColor, 0x123456u);
        EXPECT_EQ(t.doc.settings.Scolor, 5);
        EXPECT_EQ(t.doc.settings.RGSIZE, 0);
    }},
    {"stcolor_empty.mvf", LoadMode::FullState, false, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.Scolor, 0);
    }},
    {"empty_integer.mvf", LoadMode::FullState, true,
     [](TestDocument& t) { t.doc.settings.RGSIZE = 1; },
     [](const TestDocument& t) {
        // An empty integer, unlike an empty colour, does not end the read: the field keeps the 1
        // from prepare and the result is true.
        EXPECT_EQ(t.doc.settings.RGSIZE, 1);
        EXPECT_EQ(t.doc.settings.RGSET, 2);
    }},
    {"settings_only.mvf", LoadMode::SettingsOnly, true,
     [](TestDocument& t) { t.doc.settings.Memo1 = twoLines; },
     [](const TestDocument& t) {
        // In this mode the text stays as it was, while the row fonts below are taken from the
        // file.
        EXPECT_EQ(t.doc.settings.Memo1, twoLines);
        EXPECT_TRUE(t.doc.settings.CBlinefont);
        EXPECT_EQ(t.doc.lineTable.row(1).FontColor, QStringLiteral("赤色"));
        EXPECT_EQ(t.doc.lineTable.row(1).Bai, QStringLiteral("50"));
        EXPECT_EQ(t.doc.lineTable.row(2).FontName, QStringLiteral("Other"));
        EXPECT_EQ(t.doc.lineTable.row(2).Effect, QStringLiteral("影"));
    }},
    {"no_form.mvf", LoadMode::FullState, true,
     [](TestDocument& t) { t.view.geometry = QRect(10, 20, 800, 600); },
     [](const TestDocument& t) { EXPECT_EQ(t.view.geometry, QRect(0, 0, 640, 480)); }},
    {"no_form.mvf", LoadMode::OpenDocument, true,
     [](TestDocument& t) { t.view.geometry = QRect(10, 20, 800, 600); },
     [](const TestDocument& t) { EXPECT_EQ(t.view.geometry, QRect(10, 20, 800, 600)); }},
    {"form_negative.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        // A file without a form gives 0, 0, 640, 480 in this mode. Left and width match those
        // values here while top and height differ, so a number that cannot be used is replaced by
        // itself and does not discard its neighbours.
        EXPECT_EQ(t.view.geometry, QRect(0, 30, 640, 500));
    }},
    {"form_huge.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        // 16777215 is 2^24 - 1, the largest height Qt gives a widget; a larger number is held to
        // it.
        EXPECT_EQ(t.view.geometry, QRect(0, 40, 640, 16777215));
    }},
    {"font_name_empty.mvf", LoadMode::FullState, true,
     [](TestDocument& t) { t.doc.settings.Font.Name = QStringLiteral("Kept"); },
     [](const TestDocument& t) {
        // An empty name leaves the font as it was. A missing style, in contrast, clears the style,
        // as style_absent.mvf shows further down.
        EXPECT_EQ(t.doc.settings.Font.Name, QStringLiteral("Kept"));
        EXPECT_EQ(t.doc.settings.Font.Style, FontStyle::Italic); // the read goes on
    }},
    {"style3.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.Font.Style, FontStyle::Bold | FontStyle::Italic);
    }},
    {"style_high_bits.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        // 15 is 1 + 2 + 4 + 8, one bit for each of the four styles; higher bits are dropped.
        EXPECT_EQ(t.doc.settings.Font.Style.toInt(), 15);
    }},
    {"style_absent.mvf", LoadMode::FullState, true,
     [](TestDocument& t) { t.doc.settings.Font.Style = FontStyle::Bold | FontStyle::Underline; },
     [](const TestDocument& t) { EXPECT_EQ(t.doc.settings.Font.Style, FontStyles()); }},
    {"rowcount0.mvf", LoadMode::FullState, true,
     [](TestDocument& t) { t.doc.lineTable.setRow(1, namedRow(QStringLiteral("Kept"))); },
     [](const TestDocument& t) { EXPECT_EQ(t.doc.lineTable.row(1).FontName, QStringLiteral("Kept")); }},
    {"rowcount1.mvf", LoadMode::FullState, true,
     [](TestDocument& t) { t.doc.lineTable.setRow(1, namedRow(QStringLiteral("Kept"))); },
     [](const TestDocument& t) { EXPECT_EQ(t.doc.lineTable.row(1).FontName, QStringLiteral("Kept")); }},
    {"ranges.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        // One file covers many fields because they do not share one rule: some end at a limit,
        // some fall back to the first choice, and some are left without a choice at -1.
        const DocumentSettings& s = t.doc.settings;
        EXPECT_EQ(s.Scolor, 0); // no entry, then the first
        EXPECT_EQ(s.RGfontstyle, 2);
        EXPECT_EQ(s.SEfont.text, QStringLiteral("1"));
        EXPECT_EQ(s.CBfontshadow1, -1); // stays without a choice
        EXPECT_EQ(s.CBfontshadow2, -1);
        EXPECT_EQ(s.SEfontoutline.text, QStringLiteral("50"));
        EXPECT_EQ(s.RGSIZE, 1);
        EXPECT_EQ(s.RGSET, -1);
        EXPECT_EQ(s.cbai.position, 1);
        EXPECT_EQ(s.cbaiH.position, 100);
        EXPECT_EQ(s.waku, 0);
        EXPECT_EQ(s.penstyle, 0);
        EXPECT_EQ(s.wakuset.position, 1);
        EXPECT_EQ(s.hani, 4);
        // The text of this box is taken as it stands; being no number does not make the read fail
        // or replace it.
        EXPECT_EQ(s.SEpoint.text, QStringLiteral("abc"));
    }},
    {"huge_counts.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        const QStringList& lines = t.doc.settings.Memo1;
        // This has to stop the check, as first() needs a list that is not empty.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first(), QStringLiteral("one"));
        EXPECT_LE(lines.size(), 200);
        // The table shows as many rows as there are lines, so a huge row count in the file cannot
        // make it larger than the text.
        EXPECT_EQ(t.doc.lineTable.visibleRows(), lines.size());
    }},
    {"japanese_cp932.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.Font.Name, QStringLiteral("ＭＳ 明朝"));
        // The characters ～ and ① tell CP932 from plain Shift_JIS, so a wrong choice of codec shows
        // here.
        EXPECT_EQ(t.doc.settings.Memo1, QStringList(QStringLiteral("本日休業～①")));
    }},
    {"utf8_charset.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.Font.Name, QStringLiteral("ＭＳ 明朝"));
        // The first and last characters lie outside the range of a single UTF-16 unit and are
        // missing from CP932; they come back whole only if the bytes are decoded as UTF-8.
        EXPECT_EQ(t.doc.settings.Memo1, QStringList(QStringLiteral("𠮷野家🍣")));
    }},
    {"utf8_bom.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.settings.Font.Name, QStringLiteral("ＭＳ 明朝"));
        // The byte order mark in front of the first section must not end up in the text or hide
        // the settings.
        EXPECT_EQ(t.doc.settings.Memo1, QStringList(QStringLiteral("本日休業")));
    }},
    {"colors.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        const auto& slots = t.doc.customColorSlots;
        // Each slot's text as it was written.
        EXPECT_EQ(slots[0], QStringLiteral("C0C0C0"));
        EXPECT_EQ(slots[1], QStringLiteral("FFFFFFFF"));
        // Empty and absent mean different things: an empty entry leaves the slot without any
        // value, while an absent one, as in slot 15, gives FFFFFFFF, a slot held without a colour.
        EXPECT_EQ(slots[2], std::nullopt); // empty: removed
        // The text is not checked for being a hexadecimal number.
        EXPECT_EQ(slots[3], QStringLiteral("zz"));
        EXPECT_EQ(slots[4], QString(64, u'0')); // cut after 64 characters
        EXPECT_EQ(slots[5], QStringLiteral("c0c0c0"));
        EXPECT_EQ(slots[6], QStringLiteral("0"));
        EXPECT_EQ(slots[15], QStringLiteral("FFFFFFFF")); // absent
    }},
    {"printer.mvf", LoadMode::FullState, true,
     [](TestDocument& t) {
        t.printer.setPrinterNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2);
        // The opposite of the orientation expected below, so that Portrait can only have come from
        // the read.
        t.printer.setOrientation(QPageLayout::Landscape);
     },
     [](const TestDocument& t) {
        EXPECT_EQ(t.printer.printerIndex(), 1);
        EXPECT_EQ(t.printer.orientation(), QPageLayout::Portrait);
        EXPECT_EQ(t.printer.paperSize(), 11);
    }},
    {"printer_refused.mvf", LoadMode::FullState, true,
     [](TestDocument& t) {
        t.printer.setPrinterNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2);
        // The current printer becomes 0 while the list was given with 2. The 2 expected below
        // therefore shows a return to the index given with the list, not the old choice left
        // alone.
        t.printer.setPrinterIndex(0);
        t.printer.setOrientation(QPageLayout::Landscape);
     },
     [](const TestDocument& t) {
        EXPECT_EQ(t.printer.printerIndex(), 2);
        EXPECT_EQ(t.printer.orientation(), QPageLayout::Landscape); // as it was when the read began
        EXPECT_EQ(t.printer.paperSize(), 9);
    }},
    {"lfont_color_outside.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        // A colour number beyond the list of names gives an empty name, and the read still
        // succeeds.
        EXPECT_EQ(t.doc.lineTable.row(1).FontColor, QString());
        EXPECT_EQ(t.doc.lineTable.row(2).FontColor, QString());
    }},
    {"file_names.mvf", LoadMode::FullState, true, nothing, [](const TestDocument& t) {
        EXPECT_EQ(t.doc.saveDialogFileName, QStringLiteral("/home/u/saved.mvf"));
        EXPECT_EQ(t.doc.openDialogFileName, QStringLiteral("/home/u/opened.mvf"));
    }},
    {"file_names.mvf", LoadMode::OpenDocument, true, nothing, [](const TestDocument& t) {
        // Opening a document makes the file just read the one both dialogs offer; the names stored
        // in it count in the full state alone, as the case above shows.
        EXPECT_EQ(t.doc.saveDialogFileName, fixture("file_names.mvf"));
        EXPECT_EQ(t.doc.openDialogFileName, fixture("file_names.mvf"));
    }},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Files, LoadFixture, testing::ValuesIn(loadCases), [](const testing::TestParamInfo<LoadCase>& info) {
        // Test names must be unique and may not contain a dot. The part before the dot is kept and
        // the number of the mode added, which separates the two cases of no_form.mvf and of
        // file_names.mvf.
        QString name = QString::fromLatin1(info.param.file).section(u'.', 0, 0);
        return (name + u'_' + QString::number(static_cast<int>(info.param.mode))).toStdString();
    });

TEST(LoadSettings, AMissingFileReadsAsEmpty)
{
    TestDocument t;
    t.doc.settings.Memo1 = twoLines;
    t.printer.setOrientation(QPageLayout::Landscape);
    // A missing file is no error. It acts like an empty one: the text goes and the window takes
    // its standard place, but the orientation stays.
    EXPECT_TRUE(LoadSettingsFile(t.doc, fixture("does-not-exist.mvf"), LoadMode::FullState));
    EXPECT_TRUE(t.doc.settings.Memo1.isEmpty());
    EXPECT_EQ(t.view.geometry, QRect(0, 0, 640, 480));
    EXPECT_EQ(t.printer.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(t.printer.paperSize(), 9);
}

TEST(LoadSettings, AVerticalBoldLineInAFaceOfNoNameIsMeasured)
{
    // Found by fuzzing: a line font "@" (vertical, no face name) on a bold
    // line made a font whose family list is empty, which Qt cannot name.
    QFile file(fixture("vertical_bold_no_family.mvf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    for (const LoadMode mode : {LoadMode::FullState, LoadMode::OpenDocument, LoadMode::SettingsOnly}) {
        TestDocument t;
        t.printer.setPrinterNames({QStringLiteral("First"), QStringLiteral("Second")}, 0);
        // The result is not looked at; the point is that the content can be taken in and then
        // written out again in all three modes.
        LoadSettingsContent(t.doc, content, QStringLiteral("fuzz.mvf"), mode);
        // Producing the content writes a width and height for each line, so the font is put to use
        // here.
        EXPECT_TRUE(SettingsFileContent(t.doc, QStringLiteral("fuzz.mvf")).has_value());
    }
}

TEST(LoadSettings, WhatIsNoRegularFileReadsAsEmpty)
{
    // /dev/zero has no end, so this returns only if the kind of file is checked before reading.
    // The last path is a folder.
    for (const char* path : {"/dev/zero", "/dev/null", MIVRO_TEST_DATA}) {
        TestDocument t;
        t.doc.settings.Memo1 = twoLines;
        EXPECT_TRUE(LoadSettingsFile(t.doc, QString::fromLatin1(path), LoadMode::OpenDocument)) << path;
        EXPECT_TRUE(t.doc.settings.Memo1.isEmpty());
    }
}

TEST(LoadSettings, AFileThatCannotBeReadFailsWithoutTakingItsPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("locked.mvf"));
    ASSERT_TRUE(QFile::copy(fixture("japanese_cp932.mvf"), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    // Root can open the file in spite of its permissions, and then there is no failure to test.
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";
    TestDocument t;
    t.doc.settings.Memo1 = twoLines;
    // False here, although a missing file gives true: a file that exists but cannot be read must
    // not pass for an empty one.
    EXPECT_FALSE(LoadSettingsFile(t.doc, path, LoadMode::OpenDocument));
    EXPECT_EQ(t.doc.settings.Memo1, twoLines);
    // A path whose read failed must not become the save target, or the next save would put the
    // present document over the unread file.
    EXPECT_NE(t.doc.saveDialogFileName, path);
    EXPECT_FALSE(t.doc.RepaintSuppressed);
    EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1);
}

TEST(LoadSettings, ALineBeyond1021BytesComesBackCut)
{
    // Where the 1021 bytes end inside a two- or three-byte character, the
    // line ends with the last whole one.
    const QString a = QStringLiteral("あ");
    struct Case
    {
        const char* name;
        // Stands before the [Memo] section; both the encoding of the line and its marks are
        // derived from it in the loop below.
        QByteArray header;
        QString line;
        QString expected;
    };
    // The numbers follow from 1022 bytes for the value, of which the opening # takes one. The
    // remaining 1021 hold 1021 ASCII letters, 510 two-byte characters (1020, and the odd lead byte
    // is dropped) or 340 three-byte ones (1020). A leading x fills the odd byte: 1 + 510 × 2 =
    // 1021. Version 2.0 has no mark, so all 1022 bytes are text: 511 × 2.
    const Case cases[] = {
        {"ASCII", {}, QString(1500, u'x'), QString(1021, u'x')},
        {"CP932, cut after a lead byte", {}, a.repeated(600), a.repeated(510)},
        {"CP932, cut after a whole character", {}, u'x' + a.repeated(600), u'x' + a.repeated(510)},
        {"version 2.0", "[System]\r\nVersion=2.0\r\n", a.repeated(600), a.repeated(511)},
        {"UTF-8", "[System]\r\nCharset=UTF-8\r\n", a.repeated(600), a.repeated(340)},
        {"UTF-8, one byte short", "[System]\r\nCharset=UTF-8\r\n", u'x' + a.repeated(600),
         u'x' + a.repeated(340)},
    };
    for (const Case& c : cases) {
        const TextEncoding encoding = c.header.contains("UTF-8") ? TextEncoding::Utf8 : TextEncoding::Cp932;
        // The marks are left out for version 2.0, where they would be read as text.
        const QByteArray marks = c.header.contains("2.0") ? "" : "#";
        const QByteArray content = c.header + "[Memo]\r\nCount=1\r\n[Line01]\r\nLine=" + marks
            + TextCodec::encode(c.line, encoding) + marks + "\r\n";
        TestDocument t;
        ASSERT_TRUE(LoadSettingsContent(t.doc, content, QString(), LoadMode::OpenDocument)) << c.name;
        EXPECT_EQ(t.doc.settings.Memo1, QStringList(c.expected)) << c.name;
    }
}

TEST(LoadSettings, TextLinesPastTheFileAreBoundedByItsSize)
{
    // A large decimal, the largest 32-bit integer, the same number in $ hexadecimal form, and a
    // negative one. None of them may decide how much memory the lines take.
    for (const QByteArray count : {"2000000000", "2147483647", "$7FFFFFFF", "-5"}) {
        const QByteArray content = "[Memo]\r\nCount=" + count + "\r\n[LineFont]\r\nRowcount=2000000000\r\n";
        TestDocument t;
        ASSERT_TRUE(LoadSettingsContent(t.doc, content, QString(), LoadMode::OpenDocument));
        EXPECT_LE(t.doc.settings.Memo1.size(), MaxLinesForFileSize(content.size())) << count.constData();
        // A table without lines still shows one row, hence the lower bound of 1.
        EXPECT_LE(t.doc.lineTable.visibleRows(), std::max<qsizetype>(1, t.doc.settings.Memo1.size()));
    }
}

TEST(LoadSettings, TextLinesPastTheLastOneHeldAreNotRead)
{
    // However long the file, a Count beyond its last line section gives the
    // lines up to that one; lines missing before it are empty.
    const QByteArray content
        = "[Memo]\r\nCount=2000000000\r\n[Line01]\r\nLine=#a#\r\n[Line1]\r\nLine=#no#\r\n"
          "[line03]\r\nLine=#c#\r\n[Line4]\r\nLine=#no#\r\n;"
        + QByteArray(100000, 'x') + "\r\n";
    TestDocument t;
    ASSERT_TRUE(LoadSettingsContent(t.doc, content, QString(), LoadMode::OpenDocument));
    // Line02 is missing and comes back empty between the two others. [Line1] and [Line4] do not
    // count because the number needs two digits, while [line03] shows that case does not matter.
    // The 100000 bytes of padding raise the bound by file size far above three, so that bound is
    // not what ends the list.
    EXPECT_EQ(t.doc.settings.Memo1, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")}));
}

} // namespace

namespace {

TEST(LoadSettings, HoldsRepaintsBackUntilItShowsTheValuesRead)
{
    TestDocument t;
    // A name is set first so that the empty one expected below proves that the read cleared it.
    t.doc.setStatusFileName(QStringLiteral("old.mvf"));
    QList<bool> suppressedAtCalls;
    // The hook runs inside the view's calls and notes the flag at that moment; after the read it
    // is false again and would tell nothing.
    t.view.onCall = [&](const QString& call) {
        if (call == QStringLiteral("syncIndicators"))
            suppressedAtCalls.append(t.doc.RepaintSuppressed);
    };
    ASSERT_TRUE(LoadSettingsFile(t.doc, fixture("bai_lower.mvf"), LoadMode::OpenDocument));
    ASSERT_FALSE(suppressedAtCalls.isEmpty());
    EXPECT_TRUE(suppressedAtCalls.first());
    EXPECT_FALSE(t.doc.RepaintSuppressed);
    EXPECT_EQ(t.view.labels.value(QStringLiteral("Lbai2")), QStringLiteral("50%"));
    EXPECT_EQ(t.view.statusFileName, QString());
    EXPECT_EQ(t.view.selectedFontName, t.doc.settings.Font.Name);
    // The order counts here: the page is shown first and the label takes its new value afterwards.
    EXPECT_LT(t.view.indexOf(QStringLiteral("showTextPage")),
              t.view.indexOf(QStringLiteral("labelChanged(Lbai2,50%)")));
    // The preview is drawn once, at the end.
    EXPECT_EQ(t.view.count(QStringLiteral("previewImageChanged")), 1);
    EXPECT_GT(t.view.indexOf(QStringLiteral("previewImageChanged")),
              t.view.indexOf(QStringLiteral("statusFileNameChanged()")));
}

} // namespace

TEST(LoadSettings, APrinterNamedInTheListIsChosenByItsName)
{
    // "A" was deleted, or "New" added before "B", since the file was written.
    struct Case
    {
        // The lines of the [Printer] section, joined by CR LF where there are two.
        const char* printer;
        int chosen;
    };
    const Case cases[] = {
        {"Index=1\r\nName=B", 1}, // both agree
        {"Index=0\r\nName=B", 1}, // the name moved on
        {"Index=7\r\nName=B", 1}, // the index is off the list
        {"Index=2\r\nName=Gone", 2}, // a name the list does not hold: the index
        {"Index=2", 2}, // a file without the name
        {"Index=0\r\nName=", 0},
    };
    for (const Case& c : cases) {
        TestDocument t;
        // The list starts at index 3, which no case expects, so the printer found afterwards was
        // chosen by the read.
        t.printer.setPrinterNames(
            {QStringLiteral("New"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Mivro PDF")},
            3);
        const QByteArray content = QByteArray("[Printer]\r\n") + c.printer + "\r\n";
        ASSERT_TRUE(LoadSettingsContent(t.doc, content, QString(), LoadMode::FullState)) << c.printer;
        EXPECT_EQ(t.printer.printerIndex(), c.chosen) << c.printer;
    }
}

TEST(LoadSettings, ANewPrintRangeModeIsChosenAsAClickWould)
{
    for (int mode : {0, 2}) {
        TestDocument t;
        const QByteArray content = "[Hani]\r\nHani=" + QByteArray::number(mode) + "\r\n";
        ASSERT_TRUE(LoadSettingsContent(t.doc, content, QString(), LoadMode::OpenDocument));
        EXPECT_EQ(t.doc.settings.hani, mode);
        // Mode 0 is already chosen in a new document, and choosing it again reports no change;
        // mode 2 reports exactly one.
        EXPECT_EQ(t.view.count(QStringLiteral("settingChanged(hani)")), mode == 0 ? 0 : 1) << mode;
    }
}
