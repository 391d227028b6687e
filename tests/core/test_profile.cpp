/*
 * Tests reading and writing INI-style text as bytes, and turning its values into integers and
 * colours. One parameterised test runs the read table: a row's bytes go into a fresh
 * ProfileReader, which is asked for a single key. The writer tests go the other way: two compare
 * the finished content byte for byte, and the third gives it to a ProfileReader to see what a
 * later load would find. The parsers answer with optionals, so refused text stays distinct from a
 * real 0 or black.
 */
#include "persist/profilereader.h"
#include "persist/profilevalues.h"
#include "persist/profilewriter.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase
{
    const char* name;
    QByteArray content;
    const char* section;
    const char* key;
    // Empty optional means the key is not found; an empty byte array means it is there with
    // nothing after the equals sign, as in "k=".
    std::optional<QByteArray> expected;
};

class ProfileRead : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ProfileRead, FindsTheValueAsThePrivateProfileFunctionsDo)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(ProfileReader(c.content).value(c.section, c.key), c.expected);
}

// Longer than the 1023 bytes a read returns at most, so the two cut cases lose 477 bytes.
const QByteArray longValue(1500, 'x');

// The order of steps shows in the results. Quotes go before the cut: a quoted 1500-byte value
// gives 1023 x's, while cutting first would leave an opening quote without its partner and only
// 1022 of them. Blanks outside the quotes go, those inside stay. A repeated section is not merged,
// so j under the second [a] is not found, and the broken "[B" line still ends section A. The
// lambda makes the row's name part of the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"plain", "[Prop]\r\nSize=1\r\n", "Prop", "Size", "1"},
        ReadCase{"keyCase", "[Prop]\r\nBai=50\r\n", "prop", "bai", "50"},
        ReadCase{"lowerInFile", "[prop]\r\nbai=50\r\n", "Prop", "Bai", "50"},
        ReadCase{"lfOnly", "[A]\nk=v\n", "A", "k", "v"},
        ReadCase{"blanksTrimmed", "[A]\r\n  k  =  \t v w \t\r\n", "A", "k", "v w"},
        ReadCase{"doubleQuotes", "[A]\r\nk= \" v \" \r\n", "A", "k", " v "},
        ReadCase{"singleQuotes", "[A]\r\nk='v'\r\n", "A", "k", "v"},
        ReadCase{"unmatchedQuotes", "[A]\r\nk=\"v'\r\n", "A", "k", "\"v'"},
        ReadCase{"loneQuote", "[A]\r\nk=\"\r\n", "A", "k", "\""},
        ReadCase{"firstEqualsSplits", "[A]\r\nk=a=b\r\n", "A", "k", "a=b"},
        ReadCase{"emptyValue", "[A]\r\nk=\r\n", "A", "k", ""},
        ReadCase{"absentKey", "[A]\r\nk=1\r\n", "A", "j", std::nullopt},
        ReadCase{"absentSection", "[A]\r\nk=1\r\n", "B", "k", std::nullopt},
        ReadCase{"keyBeforeAnySection", "k=1\r\n[A]\r\n", "A", "k", std::nullopt},
        ReadCase{"commentLine", "[A]\r\n;k=1\r\n", "A", ";k", std::nullopt},
        ReadCase{"lineWithoutEquals", "[A]\r\nk\r\nk=2\r\n", "A", "k", "2"},
        ReadCase{"firstKeyWins", "[A]\r\nk=1\r\nK=2\r\n", "A", "k", "1"},
        ReadCase{"firstSectionWins", "[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n", "A", "j", std::nullopt},
        ReadCase{"sectionBlanks", "  [ A ]  \r\nk=1\r\n", "A", "k", "1"},
        ReadCase{"brokenSectionLine", "[A]\r\n[B\r\nk=1\r\n", "A", "k", std::nullopt},
        ReadCase{"cutAfter1023", "[A]\r\nk=" + longValue + "\r\n", "A", "k", longValue.left(1023)},
        ReadCase{"quotesBeforeCut", "[A]\r\nk=\"" + longValue + "\"\r\n", "A", "k", longValue.left(1023)},
        ReadCase{"noFinalLineBreak", "[A]\r\nk=v", "A", "k", "v"},
        ReadCase{"utf8ByteOrderMark", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "v"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ProfileWrite, AppendsKeysInOrderAndReplacesExistingOnes)
{
    ProfileWriter w;
    w.setValue("System", "Program", "MIVRO");
    w.setValue("Prop", "Bai", "100");
    // Goes into the section that exists already, ahead of [Prop], although it is set later. The
    // next call matches section and key without regard to case and keeps the first spelling, Bai.
    w.setValue("System", "Version", "4.3");
    w.setValue("prop", "bai", "50");
    EXPECT_EQ(w.content(), QByteArray("[System]\r\nProgram=MIVRO\r\nVersion=4.3\r\n[Prop]\r\nBai=50\r\n"));
}

TEST(ProfileWrite, ALineBreakInAValueCannotStartLinesOfItsOwn)
{
    ProfileWriter w;
    w.setValue("File", "Open", "/tmp/a\r\n[Memo]\nCount=9");
    const ProfileReader r(w.content());
    EXPECT_FALSE(r.hasSection("Memo"));
    // CR and LF turn into one space apiece: the "\r\n" leaves two before [Memo], the lone "\n" one
    // after it.
    EXPECT_EQ(r.value("File", "Open"), QByteArray("/tmp/a  [Memo] Count=9"));
}

TEST(ProfileWrite, NewSectionsAreWrittenAsTheirValuesAre)
{
    ProfileWriter w;
    w.setValue("Memo", "Count", "2");
    w.addNewSections(
        [](QByteArray& out) {
            ProfileWriter::appendSectionName(out, "Line01");
            // The length is given because the text holds a NUL, where a plain C string would end.
            // The 7 bytes are #, a, CR, b, NUL, c and #; the CR and the NUL both come out as
            // spaces.
            ProfileWriter::appendValue(out, "Line", QByteArrayView("#a\rb\0c#", 7));
            ProfileWriter::appendValue(out, "Length", qint64(-2147483648LL));
            ProfileWriter::appendSectionName(out, "Line02");
            ProfileWriter::appendValue(out, "Line", "");
            ProfileWriter::appendValue(out, "X", qint64(0));
        },
        0);
    EXPECT_EQ(w.content(),
              QByteArray("[Memo]\r\nCount=2\r\n[Line01]\r\nLine=#a b c#\r\nLength=-2147483648\r\n"
                         "[Line02]\r\nLine=\r\nX=0\r\n"));
}

TEST(ProfileValues, Integers)
{
    const struct
    {
        const char* text;
        // Hex digits fill all 32 bits and may wrap to a negative number, so $FFFFFFFF is -1, but
        // $100000000 needs a 33rd bit and is refused. Decimals must fit the signed range:
        // 2147483648 is one too many. The lowest value is spelled -2147483647 - 1 because
        // 2147483648 itself is no int literal.
        std::optional<qint32> value;
    } cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+7", 7},
        {"  42", 42},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"$100000000", {}},
        {"", {}},
        {"12a", {}},
        {"1.5", {}},
        {"$", {}},
        {"-", {}},
        {"x1F", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseProfileInteger(c.text), c.value) << c.text;
}

TEST(ProfileValues, Colors)
{
    // Red sits in the lowest byte, so decimal 255 and clRed are the same colour.
    EXPECT_EQ(parseProfileColor("clRed"), 0x000000FFu);
    EXPECT_EQ(parseProfileColor("CLRED"), 0x000000FFu);
    EXPECT_EQ(parseProfileColor("clInfoBk"), 0x80000018u);
    EXPECT_EQ(parseProfileColor("clNone"), 0x1FFFFFFFu);
    EXPECT_EQ(parseProfileColor("$0000FF00"), 0x0000FF00u);
    EXPECT_EQ(parseProfileColor("255"), 0x000000FFu);
    EXPECT_EQ(parseProfileColor("red"), std::nullopt);
    EXPECT_EQ(parseProfileColor(""), std::nullopt);

    EXPECT_EQ(profileColorText(0x00FFFFFF), QByteArray("clWhite"));
    EXPECT_EQ(profileColorText(0x8000000F), QByteArray("clBtnFace"));
    // A colour without a name is written as $ and eight hex digits, padded with zeros, a form the
    // parser above accepts.
    EXPECT_EQ(profileColorText(0x00FF8000), QByteArray("$00FF8000"));
    EXPECT_EQ(profileColorText(0x00000001), QByteArray("$00000001"));
}

} // namespace
