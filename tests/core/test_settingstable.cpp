/*
 * Checks the table of settings rows against the code that uses it: lookup, resets, writing a
 * settings file and loading one. The tests walk the rows instead of naming settings, so a new row
 * is covered as soon as it is in the table. Most of them move a document away from its reset
 * values with changeRow, run one operation, and use atReset to see which rows it touched. The
 * range tests instead load a tiny file made by oneKey. Contents are passed as byte arrays in
 * memory.
 */
#include "model/resets.h"
#include "model/settingstable.h"
#include "persist/profilereader.h"
#include "persist/settingsfile.h"
#include "tests/support/testdocument.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString path = QStringLiteral("/tmp/table.mvf");

// Rows that are not read must still appear in the written file, but their values say nothing after
// a load, so the tests skip them there.
bool readable(const SettingRow& row)
{
    return row.read != ReadRule::NotRead;
}

// A value of the row that is in its range and differs from its reset value.
void changeRow(Document& doc, const SettingRow& row)
{
    switch (row.kind) {
    case SettingKind::Text:
        SetSettingText(doc, row, QStringLiteral("ＭＳ 明朝"));
        return;
    case SettingKind::Label:
        // The key is part of the text, so labels with different keys get different texts and a
        // mix-up between them shows.
        SetSettingText(doc, row, QStringLiteral("1～%1").arg(row.key));
        return;
    case SettingKind::Color:
        SetSettingValue(doc, row, 0x00123456);
        return;
    default:
        break;
    }
    const qint64 reset = ResetValue(doc, row);
    // Without a range the value moves 37 away from the reset value. With a range it becomes the
    // minimum, or the maximum if the reset value already is the minimum: for 0 to 3, a reset of 0
    // gives 3 and a reset of 2 gives 0.
    if (!row.hasRange())
        SetSettingValue(doc, row, reset + 37);
    else
        SetSettingValue(doc, row, reset == row.minimum ? row.maximum : row.minimum);
    // This comes after the numeric value so that the text is what remains in a row that is read as
    // text.
    if (row.read == ReadRule::Text)
        SetSettingText(doc, row, QStringLiteral("250"));
}

bool atReset(const Document& doc, const SettingRow& row)
{
    // Text and label rows are compared by their text, the others only by their number.
    if (row.kind == SettingKind::Text || row.kind == SettingKind::Label)
        return SettingText(doc, row) == ResetText(row);
    return SettingValue(doc, row) == ResetValue(doc, row);
}

// A settings file of one section and key.
QByteArray oneKey(const SettingRow& row, const QByteArray& value)
{
    return "[" + QByteArray(row.section) + "]\r\n" + row.key + "=" + value + "\r\n";
}

} // namespace

TEST(SettingsTable, ControlsAndKeysAreUniqueAndEveryRowHasAField)
{
    QSet<QString> controls;
    QSet<QString> keys;
    for (const SettingRow& row : SettingRows()) {
        SCOPED_TRACE(row.control);
        EXPECT_FALSE(controls.contains(QLatin1String(row.control)));
        controls.insert(QLatin1String(row.control));
        // The key is lowered but the section is not, so two keys of one section that differ only
        // in case count as duplicates. The same key in two sections is allowed.
        const QString key = QLatin1String(row.section) + u'/' + QLatin1String(row.key).toString().toLower();
        EXPECT_FALSE(keys.contains(key));
        keys.insert(key);
        // Labels, and only labels, have no field in the settings. Code that calls std::get on the
        // field relies on this for the other kinds.
        EXPECT_EQ(std::holds_alternative<std::monostate>(row.field), row.kind == SettingKind::Label);
        // Compares addresses, so the lookup has to return the row inside the table itself, not a
        // copy of it.
        EXPECT_EQ(FindSetting(QLatin1String(row.control)), &row);
    }
    EXPECT_EQ(FindSetting(u"SEfnt"), nullptr);
}

TEST(SettingsTable, ResetsGiveTheRowsResetValueAndKeepTheKeptOnes)
{
    struct Case
    {
        const char* name;
        void (*reset)(Document&);
        bool withOnNew;
    };
    const Case cases[] = {
        {"ResetDocument", ResetDocument, true},
        {"ResetBeforeOpen", ResetBeforeOpen, false},
        {"ResetBeforeSettingsRead", ResetBeforeSettingsRead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument t;
        // With each row moved away first, a row that the reset leaves alone can be told from one
        // that it sets.
        for (const SettingRow& row : SettingRows())
            changeRow(t.doc, row);
        c.reset(t.doc);
        for (const SettingRow& row : SettingRows()) {
            // The comparison works both ways: a row that should be reset and is not fails, and so
            // does a kept row that was reset. OnNew rows go back only with ResetDocument.
            const bool reset
                = row.resetRule == ResetRule::Always || (row.resetRule == ResetRule::OnNew && c.withOnNew);
            EXPECT_EQ(atReset(t.doc, row), reset) << row.control;
        }
    }
}

TEST(SettingsTable, EveryRowWrittenReadsBack)
{
    TestDocument written;
    for (const SettingRow& row : SettingRows())
        changeRow(written.doc, row);
    const QByteArray content = *SettingsFileContent(written.doc, path);

    // A second, plain reader shows that the key is in the file even for rows the loader skips.
    const ProfileReader file(content);
    TestDocument read;
    ASSERT_TRUE(LoadSettingsContent(read.doc, content, path, LoadMode::FullState));
    for (const SettingRow& row : SettingRows()) {
        SCOPED_TRACE(row.control);
        EXPECT_TRUE(file.value(row.section, row.key).has_value());
        if (!readable(row))
            continue;
        // A row still at its start value would mean that its key had no effect.
        EXPECT_FALSE(atReset(read.doc, row));
        if (row.kind == SettingKind::NumberBox && !row.hasRange()) {
            // The margins and sizes are brought into the paper's limits once the paper is known.
            const SpinEdit& box = read.doc.settings.*std::get<SpinEdit DocumentSettings::*>(row.field);
            // The limits come from the document just read, so the expected value is the written
            // one clamped to them.
            EXPECT_EQ(SettingValue(read.doc, row),
                      box.clamp(static_cast<int>(SettingValue(written.doc, row))));
            continue;
        }
        EXPECT_EQ(SettingText(read.doc, row), SettingText(written.doc, row));
        EXPECT_EQ(SettingValue(read.doc, row), SettingValue(written.doc, row));
    }
}

TEST(SettingsTable, ValuesOutsideTheRangeAreTakenByTheRowsRule)
{
    for (const SettingRow& row : SettingRows()) {
        if (!row.hasRange() || row.read == ReadRule::Text)
            continue;
        SCOPED_TRACE(row.control);
        // One value on each side: a range of 0 to 3 gives 8 and -2.
        for (const int outside : {row.maximum + 5, row.minimum - 5}) {
            SCOPED_TRACE(outside);
            TestDocument t;
            ASSERT_TRUE(LoadSettingsContent(t.doc, oneKey(row, QByteArray::number(outside)), path,
                                            LoadMode::FullState));
            const bool above = outside > row.maximum;
            qint64 expected = 0;
            switch (row.read) {
            // Numbers are clamped to the nearer limit, so with 0 to 3 a read of 8 gives 3 and -2
            // gives 0.
            case ReadRule::Number:
                expected = above ? row.maximum : row.minimum;
                break;
            case ReadRule::Flag:
                expected = 1;
                break;
            // Too high picks the last button, too low leaves none chosen, which is -1.
            // RadioOrFirst differs only below the range, where it falls back to 0.
            case ReadRule::Radio:
                expected = above ? row.maximum : -1;
                break;
            case ReadRule::RadioOrFirst:
                expected = above ? row.maximum : 0;
                break;
            // Unlike a radio row, a list does not clamp a value that is too high: either side
            // gives no choice, or the first entry for ListOrFirst.
            case ReadRule::List:
                expected = -1;
                break;
            case ReadRule::ListOrFirst:
                expected = 0;
                break;
            // Only the low four bits survive: 20 becomes 4, and -5 becomes 11.
            case ReadRule::StyleBits:
                expected = outside & 0xF;
                break;
            // A ranged row with a read rule not listed above fails here until its expected result
            // is added.
            default:
                ADD_FAILURE() << "no rule for a range";
            }
            EXPECT_EQ(SettingValue(t.doc, row), expected);
        }
    }
}

TEST(SettingsTable, ANumberBoxWithoutLimitsTakesAnyNumberUntilThePaperSetsLimits)
{
    const SettingRow& penwidth = *FindSetting(u"penwidth");
    TestDocument t;
    ASSERT_TRUE(LoadSettingsContent(t.doc, oneKey(penwidth, "123456"), path, LoadMode::FullState));
    EXPECT_EQ(SettingValue(t.doc, penwidth), 123456);
}

TEST(SettingsTable, AColourThatIsNoColourStopsTheReadAtItsKey)
{
    TestDocument written;
    for (const SettingRow& row : SettingRows())
        changeRow(written.doc, row);
    const QByteArray content = *SettingsFileContent(written.doc, path);
    // The check at the end depends on these rows being in the order in which the loader reads
    // them.
    const std::span<const SettingRow> rows = FileSettingRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& color = rows[i];
        if (color.read != ReadRule::Color)
            continue;
        SCOPED_TRACE(color.control);
        QByteArray broken = content;
        const QByteArray line = QByteArray(color.key) + "="
            + ProfileReader(content).value(color.section, color.key).value() + "\r\n";
        // The search starts at the section header because a key is unique only within its section.
        const qsizetype at = broken.indexOf(line, broken.indexOf("[" + QByteArray(color.section) + "]"));
        ASSERT_GE(at, 0);
        broken.replace(at, line.size(), QByteArray(color.key) + "=word\r\n");

        TestDocument t;
        // The load reports failure but does not roll back: rows read before the bad colour keep
        // the file's values.
        EXPECT_FALSE(LoadSettingsContent(t.doc, broken, path, LoadMode::FullState));
        for (size_t j = 0; j < rows.size(); ++j) {
            // The broken colour itself is left out, as are rows that are not read and rows that
            // resets keep, since their state does not show where the read stopped.
            if (!readable(rows[j]) || rows[j].resetRule == ResetRule::Kept || j == i)
                continue;
            // Rows read before the colour took the file's value, the rest their start value
            // (the end of the read repairs a list without a choice, which the start values are not).
            EXPECT_EQ(!atReset(t.doc, rows[j]), j < i) << rows[j].control;
        }
    }
}
