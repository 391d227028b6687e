/*
 * Checks how the tiling settings pass through the settings file. One document's settings are
 * turned into bytes, inspected with ProfileReader and loaded into a second document, which must
 * end up with equal tiles. Hand-written sections then show what loading makes of absent or
 * unusable values.
 */
#include "model/document.h"
#include "model/resets.h"
#include "persist/profilereader.h"
#include "persist/settingsfile.h"
#include "tests/support/testdocument.h"

#include <gtest/gtest.h>

// The tiling is kept in a section of its own, apart from every section the
// Windows program reads and writes.
TEST(TileSection, WrittenOnlyOnceTheTilingWasChangedAndReadBack)
{
    TestDocument t;
    t.printer.setA4At600();
    ResetDocument(t.doc);
    t.doc.settings.Memo1 = {QStringLiteral("看板")};
    EXPECT_FALSE(ProfileReader(*SettingsFileContent(t.doc, QStringLiteral("x.mvf"))).hasSection("Tiles"));

    // An empty paper name makes this a tiling by columns and rows, so Sheet is written as "3x2",
    // columns first.
    t.doc.tiles.paper.clear();
    t.doc.tiles.columns = 3;
    t.doc.tiles.rows = 2;
    t.doc.tiles.overlap = 15;
    t.doc.tiles.marks = false;
    const QByteArray content = *SettingsFileContent(t.doc, QStringLiteral("x.mvf"));
    const ProfileReader r(content);
    EXPECT_EQ(r.value("Tiles", "Sheet"), QByteArray("3x2"));
    EXPECT_EQ(r.value("Tiles", "Overlap"), QByteArray("15"));
    EXPECT_EQ(r.value("Tiles", "Marks"), QByteArray("0"));
    // The section comes after all of the Windows program's own.
    EXPECT_GT(content.indexOf("[Tiles]"), content.indexOf("[LineFont]"));

    TestDocument back;
    back.printer.setA4At600();
    ASSERT_TRUE(LoadSettingsContent(back.doc, content, QString(), LoadMode::OpenDocument));
    EXPECT_EQ(back.doc.tiles, t.doc.tiles);
    // A new document starts with the default tiling again.
    ResetDocument(back.doc);
    // The document held the loaded 3x2 tiling until the reset, so equality here shows that
    // ResetDocument replaces it.
    EXPECT_EQ(back.doc.tiles, TileSettings{});
}

TEST(TileSection, ValuesOutOfRangeFallBack)
{
    struct Case
    {
        const char* section;
        TileSettings expected;
    };
    TileSettings b2;
    b2.paper = QStringLiteral("B2");
    TileSettings wide;
    wide.overlap = TileSettings::MaximumOverlap;
    // Each value is judged by itself: "0x0" leaves the default sheet, while the overlap of 900
    // beside it is cut to MaximumOverlap.
    const Case cases[] = {
        {"", TileSettings{}},
        {"[Tiles]\r\nSheet=A9\r\nOverlap=x\r\n", TileSettings{}},
        {"[Tiles]\r\nSheet=b2\r\n", b2},
        {"[Tiles]\r\nSheet=0x0\r\nOverlap=900\r\n", wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        TestDocument t;
        t.printer.setA4At600();
        // Set before loading so that a setting the section does not mention must return to its
        // default, not keep its old value.
        t.doc.tiles.marks = false;
        ASSERT_TRUE(LoadSettingsContent(t.doc, QByteArray(c.section), QString(), LoadMode::FullState));
        EXPECT_EQ(t.doc.tiles, c.expected);
    }
}
