/*
 * Turns documents into settings files and checks the bytes, then reads them back to see that
 * nothing is lost. Most tests call SettingsFileContent and look at its result in memory, through
 * ProfileReader or by raw bytes; the last ones go through SaveSettingsFile in a temporary folder
 * to cover backup and failure. One document with fixed metrics, printer and settings is compared
 * with a stored file as a whole. What depends on the surroundings, such as locale, current folder,
 * time and disk, is either set for the length of a test or checked apart.
 */
#include "persist/laststate.h"
#include "persist/profilereader.h"
#include "persist/safewrite.h"
#include "persist/settingsfile.h"
#include "platform/textcodec.h"
#include "tests/support/everysetting.h"
#include "tests/support/laststatedir.h"
#include "tests/support/outputfiles.h"
#include "tests/support/recordingcanvas.h"
#include "tests/support/testdocument.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

const auto readFile = outputfiles::bytesOf;

// "Section/Key" for every key line of a file, in order.
QStringList keyOrder(const QByteArray& content)
{
    QStringList keys;
    QString section;
    for (const QByteArray& line : content.split('\n')) {
        const QString text = QString::fromLatin1(line.trimmed());
        // A header changes the section for the key lines after it, so "[Font]" followed by
        // "Name=x" gives "Font/Name". Cutting the key at the first = keeps values that contain one
        // from confusing the list.
        if (text.startsWith(u'['))
            section = text.mid(1, text.size() - 2);
        else if (text.contains(u'='))
            keys.append(section + u'/' + text.section(u'=', 0, 0));
    }
    return keys;
}

TEST(SaveSettings, WritesEverySectionAndKeyInItsOrder)
{
    TestDocument t;
    // Two lines and two visible rows give two sections of each numbered kind, enough to see where
    // the numbered groups stand.
    t.doc.settings.Memo1 = {QStringLiteral("a"), QStringLiteral("b")};
    t.doc.lineTable.setVisibleRows(2);
    // The [Colors] section is written only if some slot holds a value, so the slots are filled for
    // it to appear.
    t.doc.customColorSlots.fill(QStringLiteral("FFFFFFFF"));
    const std::optional<QByteArray> content = SettingsFileContent(t.doc, QStringLiteral("/tmp/x.mvf"));
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->contains("\n\n"));
    EXPECT_TRUE(content->endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(content->count('\n'), content->count("\r\n"));

    QStringList expected;
    // Takes the keys of a section as one text separated by blanks and adds them in that order.
    const auto add = [&](const char* section, const char* keys) {
        for (const QString& key : QString::fromLatin1(keys).split(u' '))
            expected.append(QLatin1String(section) + u'/' + key);
    };
    add("System", "Program Version Date Time Drive DiskSize DiskFree Filename");
    add("File", "Save Open File");
    add("Printer", "Name Index PixX PixY Orientation");
    add("Paper", "Name Source SizeX SizeY OffsetX OffsetY Width Height Px Py Px2 Py2 Caption");
    add("Form", "Left Top Width Height Pixelsperinch");
    add("Font", "Name Style Color STColor SColor Efect ShadowWidth ShadowColor ShadowColor2 Shadow OutLine");
    add("Prop", "Mode Size Set Bai BaiH Rb");
    add("BG", "BG Style Color BGColor");
    add("Waku", "Waku Style PenStyle PenColor Pcolor PenWidth Wakuset Brush BrushStyle BrushColor Bcolor");
    add("Hani", "Hani Left Top Right Bottom Width Height Center X Y X2 Y2 W H Point");
    add("Memo", "Count Length");
    add("Line01", "Line Length X Y Fs Width Height");
    add("Line02", "Line Length X Y Fs Width Height");
    add("LineFont", "Mode Rowcount");
    add("Lfont01", "FontName FontColor FontBold FontItalic FontUnderline FontStrikeout Effect Bai");
    add("Lfont02", "FontName FontColor FontBold FontItalic FontUnderline FontStrikeout Effect Bai");
    add("Colors",
        "ColorA ColorB ColorC ColorD ColorE ColorF ColorG ColorH ColorI ColorJ ColorK ColorL ColorM "
        "ColorN ColorO ColorP");
    // Comparing the full lists finds a missing, additional or misplaced key alike. There is no
    // Charset among them because this document fits CP932.
    EXPECT_EQ(keyOrder(*content), expected);
}

TEST(SaveSettings, ValueForms)
{
    TestDocument t;
    changeEverySetting(t);
    // A row colour is written as its number in the list of names. This name is not in the list,
    // which gives the -1 expected for Lfont02.
    LineSettings unnamedColour = t.doc.lineTable.row(2);
    unnamedColour.FontColor = QStringLiteral("no such colour");
    t.doc.lineTable.setRow(2, unnamedColour);
    const ProfileReader r(*SettingsFileContent(t.doc, QStringLiteral("/tmp/x.mvf")));
    const struct
    {
        const char* section;
        const char* key;
        // Bytes and not text, since the Japanese values are compared in CP932 as they stand in the
        // file. Line01 has two blanks on both sides of four two-byte characters: 2 + 8 + 2 = 12,
        // with the # marks not counted.
        QByteArray value;
    } cases[] = {
        {"System", "Program", "MIVRO"},
        {"System", "Version", "4.3"},
        {"System", "Filename", "/tmp/x.mvf"},
        {"Printer", "Name", "Second"},
        {"Printer", "Index", "1"},
        {"Printer", "PixX", "600"},
        {"Printer", "Orientation", "0"},
        {"Paper", "Name", "11"},
        {"Form", "Left", "12"},
        {"Form", "Height", "700"},
        {"Form", "Pixelsperinch", "96"},
        {"Font", "Style", "9"},
        {"Font", "Color", "$00123456"},
        {"Font", "STColor", "clRed"},
        {"Font", "ShadowColor2", "clWindow"},
        {"Prop", "Mode", "0"},
        {"Prop", "Bai", "40"},
        {"Waku", "Pcolor", "$00FF8000"},
        {"Waku", "Bcolor", "clNone"},
        {"Waku", "Brush", "1"},
        {"Hani", "Point", "250"},
        {"Memo", "Count", "4"},
        // Bytes in CP932, with CR LF between the lines: 12 + 8 + 0 + 3 + 3 × 2.
        {"Memo", "Length", "29"},
        {"Line01", "Line", "#  \x96\x7B\x93\xFA\x8B\x78\x8B\xC6  #"},
        {"Line01", "Length", "12"},
        {"Line03", "Line", "##"},
        {"LineFont", "Mode", "1"},
        {"LineFont", "Rowcount", "5"},
        {"Lfont01", "FontColor", "3"},
        {"Lfont02", "FontColor", "-1"},
        {"Lfont04", "FontStrikeout", "\x8E\xE6"},
        {"Colors", "ColorA", "C0C0C0"},
        {"Colors", "ColorB", "FFFFFFFF"},
        {"Colors", "ColorF", "c0c0c0"},
        {"Colors", "ColorG", "0"},
        {"Colors", "ColorP", "000001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.value(c.section, c.key), c.value) << c.section << '/' << c.key;
    // The key appears for UTF-8 files alone; all the text here fits CP932.
    EXPECT_EQ(r.value("System", "Charset"), std::nullopt);
}

// The value of Section/Key in a written file, as its bytes stand.
QByteArray writtenValue(const QByteArray& content, const QByteArray& section, const QByteArray& key)
{
    QByteArray current;
    for (const QByteArray& line : content.split('\n')) {
        // Only the CR of the line end is removed. Blanks stay, because callers put the value back
        // into an expected file byte for byte.
        const QByteArray text = line.chopped(line.endsWith('\r') ? 1 : 0);
        if (text.startsWith('['))
            current = text.mid(1, text.size() - 2);
        else if (current == section && text.startsWith(key + '='))
            return text.mid(key.size() + 1);
    }
    // A text that differs from an empty value, so a missing key shows up in the message of the
    // failing check.
    return "<absent>";
}

// Gives every value that reaches the file a known setting, so the result can be compared with a
// file written by hand. The printer, the canvas and the window are set as well, because their
// figures are written too.
TEST(SaveSettings, MatchesAHandWrittenFileByteForByte)
{
    TestDocument t;
    // Every character is as wide as its point size and twice as high.
    auto canvas = std::make_unique<RecordingCanvas>(600, 600);
    // With this rule widths can be worked out by hand: five characters at 10 points measure 50 by
    // 20. Real fonts would give other figures on each machine.
    canvas->setMetrics(
        [](const QString& text, int points) { return QSize(int(text.size()) * points, 2 * points); });
    // The canvas belongs to the printer from here on, so its metrics had to be set before.
    t.printer.setCanvas(std::move(canvas));
    t.printer.setPrinterNames({QStringLiteral("Front desk"), QStringLiteral("Office laser")}, 0);
    t.printer.setPrinterIndex(1);
    t.printer.setOrientation(QPageLayout::Landscape);
    t.printer.setSheet(600, 7016, 4960, 60, 50, 6896, 4860);
    t.printer.setDeviceCap(DeviceCap::LogPixelsY, 300);
    t.printer.setPaperSize(11);
    t.view.geometry = QRect(12, 34, 900, 700);
    t.view.dpi = 120;

    Document& d = t.doc;
    d.pageMetrics.PageWidth = 6896;
    d.pageMetrics.PageHeight = 4860;
    d.printArea = {100, 200, 4900, 6800};
    // 0.125 is an exact binary fraction and so is written without rounding digits.
    d.PreviewRatio = 0.125;
    d.saveDialogFileName = QStringLiteral("/home/u/看板.mvf");
    d.openDialogFileName = QStringLiteral("/home/u/開く.mvf");
    d.setStatusFileName(QStringLiteral("看板.mvf"));
    d.setLabel(QStringLiteral("Lpaper"), QStringLiteral("A5 横"));
    const char* ranges[][2] = {{"LhaniX", "0～100"},  {"LhaniY", "0～110"}, {"LhaniX2", "0～120"},
                               {"LhaniY2", "0～130"}, {"LhaniW", "1～297"}, {"LhaniH", "1～210"}};
    for (const auto& label : ranges)
        d.setLabel(QString::fromUtf8(label[0]), QString::fromUtf8(label[1]));

    DocumentSettings& s = d.settings;
    // Quotation marks, blanks at the ends and an empty last line are the texts most easily damaged
    // on the way to a file.
    s.Memo1 = {QStringLiteral("\"Q\""), QStringLiteral("  本日休業  "), QString()};
    s.Font.Name = QStringLiteral("ＭＳ 明朝");
    s.Font.Style = FontStyle::Bold | FontStyle::StrikeOut;
    s.Font.Color = 0x00123456;
    d.CustomFontColor = 0x000000FF;
    s.Scolor = 15;
    s.RGfontstyle = 1;
    s.SEfont.setValue(7);
    s.CBfontshadow1 = 15;
    d.CustomShadowColor = 0x80000005;
    s.CBfontshadow2 = 6;
    s.SEfontoutline.setValue(25);
    s.displayMode = DisplayMode::Real;
    // The same-size mode gives way to the rows' own scales.
    s.RGSIZE = 0;
    s.RGSET = 2;
    s.cbai.setPosition(60);
    s.cbaiH.setPosition(0);
    s.BG = true;
    s.BGstyle = 4;
    s.BGcolor = 15;
    d.CustomBackgroundColor = 0x00ABCDEF;
    s.Penline = true;
    s.waku = 5;
    s.penstyle = 3;
    s.pencolor = 15;
    d.CustomPenColor = 0x00FF8000;
    s.penwidth.setValue(8);
    s.wakuset.setPosition(77);
    s.Penbrush = false;
    s.brushstyle = 6;
    s.brushcolor = 15;
    d.CustomBrushColor = 0x1FFFFFFF;
    // The point size mode plays no part in the line figures.
    s.hani = 4;
    s.haniX.setValue(11);
    s.haniY.setValue(12);
    s.haniX2.setValue(13);
    s.haniY2.setValue(14);
    s.haniw.setValue(150);
    s.haniH.setValue(160);
    s.haniC = true;
    s.SEpoint.text = QStringLiteral("250");
    s.CBlinefont = true;
    d.lineTable.setVisibleRows(3);
    const QStringList& colours = StandardColors::lineNames();
    // One row with a known colour and several effects, one with a colour the list lacks, and one
    // that leaves most fields empty.
    const LineSettings rows[] = {
        {QString(), QStringLiteral("ＭＳ ゴシック"), colours[9], QStringLiteral("太"), QString(), QString(),
         QString(), QStringLiteral("影"), QStringLiteral("50")},
        {QString(), QStringLiteral("Sans"), QStringLiteral("no such colour"), QString(), QStringLiteral("斜"),
         QStringLiteral("下"), QString(), QStringLiteral("白"), QStringLiteral("75")},
        {QString(), QStringLiteral("Serif"), colours[15], QString(), QString(), QString(),
         QStringLiteral("取"), QString(), QString()},
    };
    // Rows of the table count from 1, the array from 0.
    for (int r = 1; r <= 3; ++r)
        d.lineTable.setRow(r, rows[r - 1]);
    d.customColorSlots.fill(QStringLiteral("FFFFFFFF"));
    d.customColorSlots[0] = QStringLiteral("C0C0C0");
    // A slot without a value among filled ones, which is written as an empty entry.
    d.customColorSlots[2] = std::nullopt;
    d.customColorSlots[15] = QStringLiteral("000001");

    const QString folder = QDir::currentPath();
    // The current folder and the size of its disk go into the file, so a folder that exists on
    // every machine is chosen. The old one returns right after the content is made, before the
    // expected file is opened.
    QDir::setCurrent(QStringLiteral("/"));
    // The clock is read on both sides of the call, since the second written lies somewhere between
    // the two readings.
    const QTime before = QTime::currentTime();
    const QDate today = QDate::currentDate();
    const QByteArray written = *SettingsFileContent(d, QStringLiteral("/home/u/看板.mvf"));
    const QTime after = QTime::currentTime();
    QDir::setCurrent(folder);

    // What only the moment and the machine decide is checked on its own, then
    // put into the file by hand.
    const QLocale locale;
    const QByteArray date = writtenValue(written, "System", "Date");
    // Two dates are accepted in case midnight passes during the test.
    EXPECT_TRUE(date == today.toString(QStringLiteral("yyyy/MM/dd")).toLatin1()
                || date == QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toLatin1())
        << date.constData();
    const QByteArray time = writtenValue(written, "System", "Time");
    bool timeFound = false;
    // Tries the seconds from one before the first reading to one after the last. With readings of
    // 10:00:00.9 and 10:00:01.1 these are 9:59:59, 10:00:00 and 10:00:01. The form has no leading
    // zero for the hour.
    for (QTime at = before.addSecs(-1); !timeFound && at <= after.addSecs(1); at = at.addSecs(1))
        timeFound = time == at.toString(QStringLiteral("H:mm:ss")).toLatin1();
    EXPECT_TRUE(timeFound) << time.constData();
    // Free space can change from one moment to the next, so only its form is checked and the value
    // found is then used.
    const QByteArray diskFree = writtenValue(written, "System", "DiskFree");
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+ byte$")).match(QString::fromLatin1(diskFree)).hasMatch())
        << diskFree.constData();

    QFile file(QStringLiteral(MIVRO_TEST_DATA "/settings/full_document.mvf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The stored file has names in braces where the values vary. Date, time and free space come
    // from the written content after their checks; the disk's total size and the decimal point are
    // determined here independently.
    QByteArray expected = file.readAll();
    expected.replace("{date}", date)
        .replace("{time}", time)
        .replace("{disksize}", QByteArray::number(QStorageInfo(QStringLiteral("/")).bytesTotal()) + " byte")
        .replace("{diskfree}", diskFree)
        .replace("{dp}", locale.decimalPoint().toUtf8());
    // Covers order, line ends, encoding and every figure in one comparison.
    EXPECT_EQ(written, expected);
}

TEST(SaveSettings, TwelveLinesGiveTwoDigitSectionNames)
{
    TestDocument t;
    for (int i = 1; i <= 12; ++i)
        t.doc.settings.Memo1.append(QString::number(i));
    const QByteArray content = *SettingsFileContent(t.doc, QStringLiteral("x.mvf"));
    // The option lets ^ match at the start of each line. Digits are required after "Line", which
    // keeps [LineFont] out of the list.
    const QRegularExpression section(QStringLiteral("^\\[(Line\\d+)\\]"),
                                     QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch& m : section.globalMatch(QString::fromLatin1(content)))
        names.append(m.captured(1));
    EXPECT_EQ(names,
              QStringList({"Line01", "Line02", "Line03", "Line04", "Line05", "Line06", "Line07", "Line08",
                           "Line09", "Line10", "Line11", "Line12"}));
}

TEST(SaveSettings, ANulInAValueIsWrittenAsABlank)
{
    // A profile reader stops a value at a NUL: the rest of the line would be lost.
    TestDocument t;
    const QChar nul(u'\0');
    t.doc.settings.Memo1 = {QStringLiteral("a") + nul + QStringLiteral("b")};
    t.doc.saveDialogFileName = QStringLiteral("/tmp/x") + nul + QStringLiteral("y.mvf");
    const QByteArray content = *SettingsFileContent(t.doc, QStringLiteral("x.mvf"));
    // Looks at the entire content, so a NUL in some other value would be found as well.
    EXPECT_FALSE(content.contains('\0'));
    const ProfileReader r(content);
    // The b after the blank shows that the reader gets the whole line, with the length unchanged.
    EXPECT_EQ(r.value("Line01", "Line"), QByteArray("#a b#"));
    EXPECT_EQ(r.value("File", "Save"), QByteArray("/tmp/x y.mvf"));
}

TEST(SaveSettings, ColorsOnlyForSlotsTheDialogHolds)
{
    TestDocument t;
    // With no slot holding a value the section is left out entirely, not written with empty keys.
    t.doc.customColorSlots.fill(std::nullopt);
    EXPECT_FALSE(ProfileReader(*SettingsFileContent(t.doc, QStringLiteral("x.mvf"))).hasSection("Colors"));

    // A slot held without a colour is enough; a slot not held is written empty.
    t.doc.customColorSlots[1] = QStringLiteral("FFFFFFFF");
    // One held slot brings all sixteen keys into the file. endsWith also fixes [Colors] as the
    // last section.
    const QByteArray content = *SettingsFileContent(t.doc, QStringLiteral("x.mvf"));
    EXPECT_TRUE(
        content.endsWith("[Colors]\r\nColorA=\r\nColorB=FFFFFFFF\r\nColorC=\r\nColorD=\r\nColorE=\r\n"
                         "ColorF=\r\nColorG=\r\nColorH=\r\nColorI=\r\nColorJ=\r\nColorK=\r\nColorL=\r\n"
                         "ColorM=\r\nColorN=\r\nColorO=\r\nColorP=\r\n"));
}

TEST(SaveSettings, SlotsReadFromAFileWithoutColorsAreWrittenBack)
{
    // Every slot the file lacks is read as held without a colour.
    TestDocument t;
    ASSERT_TRUE(LoadSettingsContent(t.doc, QByteArray(), QString(), LoadMode::FullState));
    const ProfileReader r(*SettingsFileContent(t.doc, QStringLiteral("x.mvf")));
    // The first and the last of the sixteen slots stand for the rest.
    EXPECT_EQ(r.value("Colors", "ColorA"), QByteArray("FFFFFFFF"));
    EXPECT_EQ(r.value("Colors", "ColorP"), QByteArray("FFFFFFFF"));
}

TEST(SaveSettings, TextThatCp932CannotHoldMakesAUtf8File)
{
    TestDocument t;
    t.doc.settings.Memo1 = {QStringLiteral("𠮷野家"), QStringLiteral("本日🍣")};
    const QByteArray content = *SettingsFileContent(t.doc, QStringLiteral("x.mvf"));
    // Charset comes third, ahead of any value that may hold such text.
    EXPECT_TRUE(content.startsWith("[System]\r\nProgram=MIVRO\r\nVersion=4.3\r\nCharset=UTF-8\r\n"));
    EXPECT_TRUE(content.contains(QStringLiteral("Line=#𠮷野家#").toUtf8()));
    const ProfileReader r(content);
    // Lengths count bytes of the encoding used. In UTF-8 the first character takes four and the
    // other two three each: 4 + 3 + 3 = 10. The second line has 3 + 3 + 4 = 10 as well, and with
    // CR LF between them the memo has 10 + 2 + 10 = 22.
    EXPECT_EQ(r.value("Line01", "Length"), QByteArray("10"));
    EXPECT_EQ(r.value("Memo", "Length"), QByteArray("22"));

    TestDocument back;
    ASSERT_TRUE(LoadSettingsContent(back.doc, content, QString(), LoadMode::OpenDocument));
    // Reading the content back shows that the reader takes the encoding from the file and needs no
    // hint.
    EXPECT_EQ(back.doc.settings.Memo1, t.doc.settings.Memo1);
}

// Sets the program's locale for as long as it lives.
class ProgramLocale
{
public:
    explicit ProgramLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ProgramLocale() { QLocale::setDefault(m_previous); }

private:
    // A default-constructed QLocale is the program's current default. Members are initialised
    // before the constructor's body runs, so this holds the old locale when setDefault replaces
    // it.
    QLocale m_previous;
};

// Makes a folder the current one for as long as it lives.
class CurrentFolder
{
public:
    // The old folder is recorded in the initialiser list, before the body changes to the new one.
    explicit CurrentFolder(const QString& folder)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

TEST(SaveSettings, OnlyWhatTheDocumentHoldsDecidesOnUtf8)
{
    // Checks that a folder, a file name, a report or the locale does not turn a file into UTF-8,
    // whereas text, font names and the printer name do.
    LastStateDir config;
    QTemporaryDir dir;
    // CP932 has no ü, so this folder cannot be written in it unchanged.
    const QString folder = dir.filePath(QStringLiteral("Müller"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Declared after the temporary folder and so destroyed first: the process has left the folder
    // when it is removed.
    const CurrentFolder current(folder);
    // CP932 has no Hangul either. A date or time in the locale's own words would force UTF-8, and
    // the cases expecting CP932 would fail.
    const ProgramLocale korean(QLocale(QLocale::Korean, QLocale::SouthKorea));
    const QString sign = folder + QStringLiteral("/看板.mvf");

    struct Case
    {
        const char* name;
        QString path;
        // The single change made to a document that otherwise fits CP932 apart from its file
        // names, so a UTF-8 result has one cause.
        std::function<void(Document&)> change;
        bool utf8;
    };
    // CP932 does hold plain Greek letters; it is the accented ά that it lacks in the Greek font
    // name, and the ï in the row's. The last case differs from the first in its path alone, which
    // shows that the target takes part in the decision.
    const Case cases[] = {
        {"document in a folder CP932 lacks", sign, [](Document&) {}, false},
        {"report", ReportPath(), [](Document&) {}, false},
        {"text CP932 lacks", sign, [](Document& d) { d.settings.Memo1 = {QStringLiteral("𠮷")}; }, true},
        {"font name CP932 lacks", sign, [](Document& d) { d.settings.Font.Name = QStringLiteral("Ελλάδα"); },
         true},
        {"row font name CP932 lacks", sign,
         [](Document& d) {
             d.lineTable.setVisibleRows(1);
             LineSettings row = d.lineTable.row(1);
             row.FontName = QStringLiteral("Noto Sans Thaï");
             d.lineTable.setRow(1, row);
         },
         true},
        // The reader finds the printer by its name again.
        {"printer name CP932 lacks", sign,
         [](Document& d) {
             // The document hands out the printer by its base type; the names can be set on the
             // test printer alone.
             static_cast<TestPrinter&>(d.printer()).setPrinterNames({QStringLiteral("Drucker-Müller")}, 0);
         },
         true},
        // Only this program reads the last state: its file names stay whole.
        {"last state", LastStatePath(), [](Document&) {}, true},
    };
    for (const Case& c : cases) {
        TestDocument t;
        t.doc.settings.Memo1 = {QStringLiteral("本日休業")};
        t.doc.saveDialogFileName = sign;
        t.doc.openDialogFileName = sign;
        t.doc.setStatusFileName(QStringLiteral("Müller.mvf"));
        c.change(t.doc);
        const QByteArray content = *SettingsFileContent(t.doc, c.path);
        const ProfileReader r(content);
        EXPECT_EQ(r.value("System", "Charset").has_value(), c.utf8) << c.name;
        const TextEncoding encoding = c.utf8 ? TextEncoding::Utf8 : TextEncoding::Cp932;
        // In a CP932 file the character that does not fit becomes one question mark and the rest
        // of the path stays. The copy is needed because replace changes the string it is called
        // on.
        const QString expectedFolder = c.utf8 ? folder : QString(folder).replace(u'ü', u'?');
        // Drive holds the current folder, which CurrentFolder set above.
        EXPECT_EQ(TextCodec::decode(*r.value("System", "Drive"), encoding), expectedFolder) << c.name;
        EXPECT_EQ(TextCodec::decode(*r.value("File", "Save"), encoding),
                  expectedFolder + QStringLiteral("/看板.mvf"))
            << c.name;
        EXPECT_EQ(TextCodec::decode(*r.value("File", "File"), encoding),
                  c.utf8 ? QStringLiteral("Müller.mvf") : QStringLiteral("M?ller.mvf"))
            << c.name;
        if (!c.utf8) {
            // Compares raw bytes too, so that the text is known to be CP932 without relying on the
            // decoder.
            EXPECT_EQ(r.value("Line01", "Line"), QByteArray("#\x96\x7B\x93\xFA\x8B\x78\x8B\xC6#")) << c.name;
        }
    }
}

TEST(SaveSettings, DateTimeAndRatioTakeTheSameFormInEveryLocale)
{
    // Without the Unicode option \d matches ASCII digits only, so the native digits of Arabic or
    // Persian would not pass.
    const QRegularExpression date(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d$"));
    const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$"));
    // The list mixes locales with other digits, other words for the time of day and a decimal
    // comma.
    for (const char* name : {"ko_KR", "th_TH", "ar_EG", "fa_IR", "ja_JP", "de_DE"}) {
        const ProgramLocale locale{QLocale(QString::fromLatin1(name))};
        TestDocument t;
        t.doc.PreviewRatio = 0.125;
        const QByteArray content = *SettingsFileContent(t.doc, QStringLiteral("x.mvf"));
        const ProfileReader r(content);
        // The choice of locale alone must not make the file UTF-8.
        EXPECT_EQ(r.value("System", "Charset"), std::nullopt) << name;
        EXPECT_TRUE(date.match(QString::fromLatin1(*r.value("System", "Date"))).hasMatch())
            << name << ' ' << r.value("System", "Date")->constData();
        EXPECT_TRUE(time.match(QString::fromLatin1(*r.value("System", "Time"))).hasMatch())
            << name << ' ' << r.value("System", "Time")->constData();
        // ASCII digits; the locale's separator where CP932 has it.
        const QByteArray ratio = *r.value("Prop", "Rb");
        EXPECT_TRUE(ratio == "0.125" || ratio == "0,125") << name << ' ' << ratio.constData();
    }
}

// Saves a document with changed settings and loads it into a second one. The fields are compared
// one by one, so a failure names the field that was lost.
TEST(SaveSettings, EveryFieldComesBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.mvf"));
    TestDocument a;
    changeEverySetting(a);
    ASSERT_TRUE(SaveSettingsFile(a.doc, path));

    TestDocument b;
    // The second document needs the same printer names for the saved one to be found. Index 0,
    // Landscape and a shadow colour of 0 are starting values that the read must replace, as the
    // checks at the end show.
    b.printer.setPrinterNames({QStringLiteral("First"), QStringLiteral("Second")}, 0);
    b.printer.setOrientation(QPageLayout::Landscape);
    b.doc.CustomShadowColor = 0;
    ASSERT_TRUE(LoadSettingsFile(b.doc, path, LoadMode::FullState));

    const DocumentSettings& x = a.doc.settings;
    const DocumentSettings& y = b.doc.settings;
    EXPECT_EQ(y.Memo1, x.Memo1);
    EXPECT_EQ(y.Font.Name, x.Font.Name);
    EXPECT_EQ(y.Font.Style, x.Font.Style);
    EXPECT_EQ(y.Font.Color, x.Font.Color);
    EXPECT_EQ(y.Scolor, x.Scolor);
    EXPECT_EQ(y.RGfontstyle, x.RGfontstyle);
    EXPECT_EQ(y.SEfont.text, x.SEfont.text);
    EXPECT_EQ(y.CBfontshadow1, x.CBfontshadow1);
    EXPECT_EQ(y.CBfontshadow2, x.CBfontshadow2);
    EXPECT_EQ(y.SEfontoutline.text, x.SEfontoutline.text);
    EXPECT_EQ(y.displayMode, x.displayMode);
    EXPECT_EQ(y.RGSIZE, x.RGSIZE);
    EXPECT_EQ(y.RGSET, x.RGSET);
    EXPECT_EQ(y.cbai.position, x.cbai.position);
    EXPECT_EQ(y.cbaiH.position, x.cbaiH.position);
    EXPECT_EQ(y.Penline, x.Penline);
    EXPECT_EQ(y.waku, x.waku);
    EXPECT_EQ(y.penstyle, x.penstyle);
    EXPECT_EQ(y.pencolor, x.pencolor);
    EXPECT_EQ(y.penwidth.text, x.penwidth.text);
    EXPECT_EQ(y.wakuset.position, x.wakuset.position);
    EXPECT_EQ(y.Penbrush, x.Penbrush);
    EXPECT_EQ(y.brushstyle, x.brushstyle);
    EXPECT_EQ(y.brushcolor, x.brushcolor);
    EXPECT_EQ(y.BG, x.BG);
    EXPECT_EQ(y.BGstyle, x.BGstyle);
    EXPECT_EQ(y.BGcolor, x.BGcolor);
    EXPECT_EQ(y.hani, x.hani);
    // Pointers to members let one loop compare the six number boxes of the print range by value.
    for (auto box : {&DocumentSettings::haniX, &DocumentSettings::haniY, &DocumentSettings::haniX2,
                     &DocumentSettings::haniY2, &DocumentSettings::haniw, &DocumentSettings::haniH})
        EXPECT_EQ((y.*box).value(), (x.*box).value());
    EXPECT_EQ(y.haniC, x.haniC);
    EXPECT_EQ(y.SEpoint.text, x.SEpoint.text);
    EXPECT_EQ(y.CBlinefont, x.CBlinefont);
    for (int r = 1; r <= 4; ++r) {
        LineSettings expected = a.doc.lineTable.row(r);
        // The row's own text is taken from the loaded document, which leaves it out of the
        // comparison; the text of the lines was compared through Memo1.
        expected.Text = b.doc.lineTable.row(r).Text;
        EXPECT_EQ(b.doc.lineTable.row(r), expected) << "row " << r;
    }

    EXPECT_EQ(b.doc.CustomFontColor, a.doc.CustomFontColor);
    EXPECT_EQ(b.doc.CustomShadowColor, a.doc.CustomShadowColor);
    EXPECT_EQ(b.doc.CustomPenColor, a.doc.CustomPenColor);
    EXPECT_EQ(b.doc.CustomBrushColor, a.doc.CustomBrushColor);
    EXPECT_EQ(b.doc.CustomBackgroundColor, a.doc.CustomBackgroundColor);
    EXPECT_EQ(b.doc.customColorSlots, a.doc.customColorSlots);
    EXPECT_EQ(b.doc.saveDialogFileName, a.doc.saveDialogFileName);
    EXPECT_EQ(b.doc.openDialogFileName, a.doc.openDialogFileName);
    EXPECT_EQ(b.view.geometry, a.view.geometry);
    EXPECT_EQ(b.printer.printerIndex(), 1);
    EXPECT_EQ(b.printer.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(b.printer.paperSize(), 11);
}

TEST(SaveSettings, TheBackupHoldsTheFirstOfTwoSaves)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.mvf"));
    TestDocument t;
    t.doc.settings.Memo1 = {QStringLiteral("first")};
    ASSERT_TRUE(SaveSettingsFile(t.doc, path));
    // Kept between the two saves, as the second one replaces the file.
    const QByteArray first = readFile(path);
    t.doc.settings.Memo1 = {QStringLiteral("second")};
    ASSERT_TRUE(SaveSettingsFile(t.doc, path));
    // The backup has the name of the file with $$$ in place of the extension, and holds the bytes
    // from before the second save.
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("sign.$$$"))), first);
    EXPECT_TRUE(readFile(path).contains("Line=#second#"));
}

TEST(SaveSettings, WithoutAPrinterNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.mvf"));
    TestDocument t;
    ASSERT_TRUE(SaveSettingsFile(t.doc, path));
    const QByteArray before = readFile(path);
    // An empty list with index -1 stands for a machine without printers.
    t.printer.setPrinterNames({}, -1);
    EXPECT_FALSE(SaveSettingsFile(t.doc, path));
    EXPECT_EQ(readFile(path), before);
    // A single save creates no backup, so one found here would mean that the refused save had
    // begun its work before it gave up.
    EXPECT_FALSE(QFile::exists(BackupPath(path)));
}

TEST(SaveSettings, AFolderThatCannotBeWrittenLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sign.mvf"));
    TestDocument t;
    t.doc.settings.Memo1 = {QStringLiteral("old")};
    ASSERT_TRUE(SaveSettingsFile(t.doc, path));
    const QByteArray before = readFile(path);
    // Root writes through permission bits; an immutable folder stops it too.
    if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir.path()}) != 0)
        GTEST_SKIP() << "chattr +i is not available here";
    t.doc.settings.Memo1 = {QStringLiteral("new")};
    const bool saved = SaveSettingsFile(t.doc, path);
    // The flag is removed before the checks, since the temporary folder could not be deleted with
    // it. The result waits in a variable until then.
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir.path()});
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(path), before);
}

} // namespace
