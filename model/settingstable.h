#pragma once

// The settings table: every document setting that a control shows, described
// once. A row names the control (its objectName), the field it edits, the
// control's kind, its range, its reset value, the settings-file section and
// key, and the rule by which a value read from a file is taken. The resets,
// the [Font] … [Hani] part of the settings file and the settings pages all
// take these from the table, so adding a control is one row here.
//
//   for (const SettingRow& row : SettingRows()) …
//   const SettingRow* row = FindSetting(u"SEfont");
//   SetSettingValue(doc, *row, 5); // clamped as the box clamps it
//   SettingValue(doc, *row);       // 5

#include "model/colors.h"
#include "model/controls.h"
#include "model/documentsettings.h"
#include "platform/fontstyle.h"

#include <QAnyStringView>
#include <QString>
#include <span>
#include <variant>

class Document;

enum class SettingKind
{
    RadioGroup, // an index into its items, -1 for no choice
    ListIndex, // a drop-down list's index, -1 for no choice
    NumberBox, // a spin box that keeps the text typed
    ScrollBar, // a position between minimum and maximum
    CheckBox, // on or off
    StyleBoxes, // the four style check boxes as FontStyle bits
    Text, // a text (the font name)
    Color, // a colour value the chooser made (0x00BBGGRR)
    Label, // a label's text that the layout computes; written, never read
};

// How a value read from a settings file is taken. Every rule but Text keeps
// the current value where the key is missing or holds no number.
enum class ReadRule
{
    Number, // an integer, brought into the field's range when it has one
    Flag, // an integer, not 0 for on
    Radio, // below -1 is no choice (-1), beyond the last item the last
    RadioOrFirst, // as Radio; no choice becomes item 0 when the read ends
    List, // outside the entries is no choice (-1), and stays so
    ListOrFirst, // as List; no choice becomes entry 0 when the read ends
    StyleBits, // the low four bits; a missing key is no style at all
    FontName, // the text; an empty one keeps the current name
    Text, // the text as it stands
    Color, // a colour name or an integer; anything else stops the read
    NotRead,
};

// Which resets give the row its reset value.
enum class ResetRule
{
    Always, // every reset (New, Open, the settings-only read)
    OnNew, // ResetDocument only
    Kept, // no reset: the value at start is kept from then on
};

// The field a row edits: a member of the settings, of the document font, or
// of the document itself (the user-made colours). Labels have none.
using SettingField
    = std::variant<std::monostate, int DocumentSettings::*, bool DocumentSettings::*,
                   SpinEdit DocumentSettings::*, ScrollBar DocumentSettings::*,
                   DisplayMode DocumentSettings::*, QString DocumentFont::*, FontStyles DocumentFont::*,
                   ColorValue DocumentFont::*, ColorValue Document::*>;

struct SettingRow
{
    const char* control;
    SettingField field;
    SettingKind kind;
    // The range; equal values mean none fixed (the margin and size boxes take
    // theirs from the paper at run time).
    int minimum;
    int maximum;
    // The value at start and after a reset, as text: a number, a name, or
    // "min" / "max" for a scroll bar's end.
    const char* reset;
    ResetRule resetRule;
    const char* section;
    const char* key;
    ReadRule read;

    bool hasRange() const { return minimum != maximum; }
    // The number of items of a radio group or list.
    int itemCount() const { return maximum + 1; }
};

// Every row, in the order the settings file keeps them.
std::span<const SettingRow> SettingRows();
// The rows of the sections [Font] … [Hani], which the file reads and writes
// as a table; the rest of SettingRows() sits in sections ordered by hand.
std::span<const SettingRow> FileSettingRows();
// The others, whose keys sit among keys the file orders by hand ([LineFont] Mode).
std::span<const SettingRow> HandOrderedSettingRows();
// The row of a control, or nullptr.
const SettingRow* FindSetting(QAnyStringView control);

// The value as an integer: the index, the number box's value (clamped as the
// box reads it), the position, 1 or 0, the style bits, the colour.
qint64 SettingValue(const Document& doc, const SettingRow& row);
// Writes it the way the control takes it (number boxes and scroll bars clamp).
void SetSettingValue(Document& doc, const SettingRow& row, qint64 value);
// The value as text: the text of a text, number box or label, else the number.
QString SettingText(const Document& doc, const SettingRow& row);
void SetSettingText(Document& doc, const SettingRow& row, const QString& text);
// The reset value of the row as its value or text.
qint64 ResetValue(const Document& doc, const SettingRow& row);
QString ResetText(const SettingRow& row);

// Each row its reset value, for ResetDocument (withOnNew) or the resets
// before a read. Shows nothing.
void ResetSettingRows(Document& doc, bool withOnNew);
// Every row's control shows its setting again (DocumentView::showSetting).
void ShowSettingRows(Document& doc);
// The values and ranges every setting starts with.
void StartSettingRows(Document& doc);
