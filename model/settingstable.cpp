/*
 * Describes the document's settings in one table and reads, writes, resets and shows them through
 * its rows. A row names a control and points at the field behind it, if there is one; withField
 * follows the pointer and passes the field to a lambda, which chooses by the field's type. The
 * value functions use integers and the text functions strings, the latter turning to the former
 * for types without a text of their own. StartSettingRows gives limits and first values, and
 * ResetSettingRows restores values by each row's rule. Row order counts, since the last rows form
 * their own group.
 */
#include "model/settingstable.h"

#include "model/document.h"
#include "model/documentview.h"

#include <algorithm>
#include <array>

namespace {

using K = SettingKind;
using R = ReadRule;
using Reset = ResetRule;
using S = DocumentSettings;
using F = DocumentFont;

// Counts turned into last indexes, because the ranges in the table include both ends.
constexpr int LastColor = StandardColors::Count - 1;
constexpr int LastPattern = BrushPatterns::Count - 1;

// clang-format off
const SettingRow rows[] = {
    // control            field                         kind          range          reset     reset rule    section   key            read rule
    {"Efont",             &F::Name,                     K::Text,       0, 0,          "@ＭＳ ゴシック", Reset::Always, "Font", "Name",  R::FontName},
    {"GBfontstyle",       &F::Style,                    K::StyleBoxes, 0, 15,         "0",      Reset::Always, "Font",   "Style",        R::StyleBits},
    {"FontDialog1",       &F::Color,                    K::Color,      0, 0,          "0",      Reset::Always, "Font",   "Color",        R::Color},
    {"SBfontcolorset",    &Document::CustomFontColor,   K::Color,      0, 0,          "0",      Reset::Always, "Font",   "STColor",      R::Color},
    {"Scolor",            &S::Scolor,                   K::ListIndex,  0, LastColor,  "0",      Reset::Always, "Font",   "SColor",       R::ListOrFirst},
    {"RGfontstyle",       &S::RGfontstyle,              K::RadioGroup, 0, 2,          "0",      Reset::Always, "Font",   "Efect",        R::Radio},
    {"SEfont",            &S::SEfont,                   K::NumberBox,  1, 9999,       "2",      Reset::Always, "Font",   "ShadowWidth",  R::Number},
    {"CBfontshadow1",     &S::CBfontshadow1,            K::ListIndex,  0, LastColor,  "7",      Reset::Always, "Font",   "ShadowColor",  R::List},
    // The shadow's user-made colour outlives every reset.
    {"SBfontshadowcolor", &Document::CustomShadowColor, K::Color,      0, 0,          "0",      Reset::Kept,   "Font",   "ShadowColor2", R::Color},
    {"CBfontshadow2",     &S::CBfontshadow2,            K::ListIndex,  0, 7,          "3",      Reset::Always, "Font",   "Shadow",       R::List},
    {"SEfontoutline",     &S::SEfontoutline,            K::NumberBox,  1, 50,         "10",     Reset::Kept,   "Font",   "OutLine",      R::Number},

    // Checked: real mode. The file key is read as "bai" and written as "Bai"; keys match in any case.
    {"Mmode0",            &S::displayMode,              K::CheckBox,   0, 1,          "1",      Reset::Always, "Prop",   "Mode",         R::Flag},
    {"RGSIZE",            &S::RGSIZE,                   K::RadioGroup, 0, 1,          "0",      Reset::Always, "Prop",   "Size",         R::Radio},
    {"RGSET",             &S::RGSET,                    K::RadioGroup, 0, 2,          "1",      Reset::Always, "Prop",   "Set",          R::Radio},
    {"cbai",              &S::cbai,                     K::ScrollBar,  1, 100,        "max",    Reset::Always, "Prop",   "Bai",          R::Number},
    {"cbaiH",             &S::cbaiH,                    K::ScrollBar,  0, 100,        "min",    Reset::Always, "Prop",   "BaiH",         R::Number},

    {"BG",                &S::BG,                       K::CheckBox,   0, 1,          "0",      Reset::Always, "BG",     "BG",           R::Flag},
    {"BGstyle",           &S::BGstyle,                  K::ListIndex,  0, LastPattern, "0",     Reset::Always, "BG",     "Style",        R::ListOrFirst},
    {"BGcolor",           &S::BGcolor,                  K::ListIndex,  0, LastColor,  "0",      Reset::Always, "BG",     "Color",        R::ListOrFirst},
    {"SBbgcolorset",      &Document::CustomBackgroundColor, K::Color,  0, 0,          "0",      Reset::Always, "BG",     "BGColor",      R::Color},

    {"Penline",           &S::Penline,                  K::CheckBox,   0, 1,          "0",      Reset::Always, "Waku",   "Waku",         R::Flag},
    {"waku",              &S::waku,                     K::ListIndex,  0, 5,          "0",      Reset::Always, "Waku",   "Style",        R::ListOrFirst},
    {"penstyle",          &S::penstyle,                 K::ListIndex,  0, 5,          "0",      Reset::Always, "Waku",   "PenStyle",     R::ListOrFirst},
    {"pencolor",          &S::pencolor,                 K::ListIndex,  0, LastColor,  "0",      Reset::Always, "Waku",   "PenColor",     R::ListOrFirst},
    {"SBwakucolorset",    &Document::CustomPenColor,    K::Color,      0, 0,          "0",      Reset::Always, "Waku",   "Pcolor",       R::Color},
    // No limits: a width of 0 typed into the box means 1 to the painter.
    {"penwidth",          &S::penwidth,                 K::NumberBox,  0, 0,          "1",      Reset::Always, "Waku",   "PenWidth",     R::Number},
    {"wakuset",           &S::wakuset,                  K::ScrollBar,  1, 100,        "max",    Reset::Always, "Waku",   "Wakuset",      R::Number},
    {"Penbrush",          &S::Penbrush,                 K::CheckBox,   0, 1,          "0",      Reset::Always, "Waku",   "Brush",        R::Flag},
    {"brushstyle",        &S::brushstyle,               K::ListIndex,  0, LastPattern, "0",     Reset::Always, "Waku",   "BrushStyle",   R::ListOrFirst},
    {"brushcolor",        &S::brushcolor,               K::ListIndex,  0, LastColor,  "0",      Reset::Always, "Waku",   "BrushColor",   R::ListOrFirst},
    {"SBbrushcolorset",   &Document::CustomBrushColor,  K::Color,      0, 0,          "0",      Reset::Always, "Waku",   "Bcolor",       R::Color},

    {"hani",              &S::hani,                     K::RadioGroup, 0, 4,          "0",      Reset::Always, "Hani",   "Hani",         R::RadioOrFirst},
    // The margins and sizes take their limits from the paper.
    {"haniX",             &S::haniX,                    K::NumberBox,  0, 0,          "1",      Reset::Kept,   "Hani",   "Left",         R::Number},
    {"haniY",             &S::haniY,                    K::NumberBox,  0, 0,          "1",      Reset::Kept,   "Hani",   "Top",          R::Number},
    {"haniX2",            &S::haniX2,                   K::NumberBox,  0, 0,          "1",      Reset::Kept,   "Hani",   "Right",        R::Number},
    {"haniY2",            &S::haniY2,                   K::NumberBox,  0, 0,          "1",      Reset::Kept,   "Hani",   "Bottom",       R::Number},
    {"haniw",             &S::haniw,                    K::NumberBox,  0, 0,          "500",    Reset::Kept,   "Hani",   "Width",        R::Number},
    {"haniH",             &S::haniH,                    K::NumberBox,  0, 0,          "500",    Reset::Kept,   "Hani",   "Height",       R::Number},
    {"haniC",             &S::haniC,                    K::CheckBox,   0, 1,          "0",      Reset::Always, "Hani",   "Center",       R::Flag},
    // What the margin and size limits are, for programs that read the file.
    {"LhaniX",            {},                           K::Label,      0, 0,          "",       Reset::Kept,   "Hani",   "X",            R::NotRead},
    {"LhaniY",            {},                           K::Label,      0, 0,          "",       Reset::Kept,   "Hani",   "Y",            R::NotRead},
    {"LhaniX2",           {},                           K::Label,      0, 0,          "",       Reset::Kept,   "Hani",   "X2",           R::NotRead},
    {"LhaniY2",           {},                           K::Label,      0, 0,          "",       Reset::Kept,   "Hani",   "Y2",           R::NotRead},
    {"LhaniW",            {},                           K::Label,      0, 0,          "",       Reset::Kept,   "Hani",   "W",            R::NotRead},
    {"LhaniH",            {},                           K::Label,      0, 0,          "",       Reset::Kept,   "Hani",   "H",            R::NotRead},
    // The text as typed, a number or not.
    {"SEpoint",           &S::SEpoint,                  K::NumberBox,  1, 9999,       "100",    Reset::OnNew,  "Hani",   "Point",        R::Text},

    // Sections the file orders by hand.
    {"CBlinefont",        &S::CBlinefont,               K::CheckBox,   0, 1,          "0",      Reset::Always, "LineFont", "Mode",       R::Flag},
};
// clang-format on

constexpr size_t handOrderedRows = 1;

// Joins several lambdas into one object that has all their call operators, so that std::visit can
// pick the one fitting the pointer a row holds.
template <typename... Fs> struct Overloaded : Fs...
{
    using Fs::operator()...;
};
// Lets Overloaded{...} take its template arguments from the lambdas in the braces, whose types
// cannot be written out.
template <typename... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// Runs f on the field the row edits (a reference), or on the monostate.
template <typename Doc, typename Fn> decltype(auto) withField(Doc& doc, const SettingRow& row, Fn&& f)
{
    // The cases are no field, a colour kept in Document itself, a member of the font and a member
    // of the settings. A const document gives f a const reference, so the same helper serves
    // reading and writing. f is compiled for each of these field types, the monostate included,
    // and std::visit needs one result type from all of them. A lambda passed in must therefore
    // accept any field and return the same type for each, which is why the reading ones state
    // their return type.
    return std::visit(Overloaded{
                          [&](std::monostate none) -> decltype(auto) { return f(none); },
                          [&](ColorValue Document::*m) -> decltype(auto) { return f(doc.*m); },
                          [&](auto F::*m) -> decltype(auto) { return f(doc.settings.Font.*m); },
                          [&](auto S::*m) -> decltype(auto) { return f(doc.settings.*m); },
                      },
                      row.field);
}

} // namespace

std::span<const SettingRow> SettingRows()
{
    // The span refers to the static table, so it stays valid for the whole run, as do the row
    // pointers FindSetting returns.
    return rows;
}

std::span<const SettingRow> FileSettingRows()
{
    // With handOrderedRows at 1 this leaves out the last row, CBlinefont, which
    // HandOrderedSettingRows then gives alone. The two spans cover the table without overlap, so
    // an ordinary row must be added above that group, and a further hand-ordered one needs the
    // constant raised.
    return SettingRows().first(std::size(rows) - handOrderedRows);
}

std::span<const SettingRow> HandOrderedSettingRows()
{
    return SettingRows().last(handOrderedRows);
}

const SettingRow* FindSetting(QAnyStringView control)
{
    for (const SettingRow& row : rows) {
        // The whole name must match, upper and lower case included. An unknown name ends in
        // nullptr, so the caller has to test the result.
        if (QAnyStringView::compare(control, QLatin1StringView(row.control)) == 0)
            return &row;
    }
    return nullptr;
}

qint64 SettingValue(const Document& doc, const SettingRow& row)
{
    // Every setting becomes one integer: a flag 0 or 1, the display mode 1 for Real, the font
    // styles their bits. A string or a row without a field gives 0, so a 0 from a Text or Label
    // row says nothing about its content.
    return withField(doc, row, [](const auto& field) -> qint64 {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, SpinEdit>)
            return field.value();
        else if constexpr (std::is_same_v<T, ScrollBar>)
            return field.position;
        else if constexpr (std::is_same_v<T, DisplayMode>)
            return field == DisplayMode::Real ? 1 : 0;
        else if constexpr (std::is_same_v<T, FontStyles>)
            return field.toInt();
        else if constexpr (std::is_same_v<T, bool>)
            return field ? 1 : 0;
        else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, ColorValue>)
            return field;
        else
            return 0;
    });
}

void SetSettingValue(Document& doc, const SettingRow& row, qint64 value)
{
    // The counterpart of SettingValue. Any value but 0 switches a flag on, so writing 2 reads back
    // as 1. Plain integers and colours are stored without a look at the row's minimum and maximum,
    // so a range check is up to the caller. Strings and rows without a field match no branch and
    // stay unchanged.
    withField(doc, row, [value](auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, SpinEdit>)
            field.setValue(static_cast<int>(value));
        else if constexpr (std::is_same_v<T, ScrollBar>)
            field.setPosition(static_cast<int>(value));
        else if constexpr (std::is_same_v<T, DisplayMode>)
            field = value != 0 ? DisplayMode::Real : DisplayMode::Edit;
        else if constexpr (std::is_same_v<T, FontStyles>)
            field = FontStyles::fromInt(static_cast<int>(value));
        else if constexpr (std::is_same_v<T, bool>)
            field = value != 0;
        else if constexpr (std::is_same_v<T, int>)
            field = static_cast<int>(value);
        else if constexpr (std::is_same_v<T, ColorValue>)
            field = static_cast<ColorValue>(value);
    });
}

QString SettingText(const Document& doc, const SettingRow& row)
{
    // Label rows have no field; their text is kept in doc.labels under the control's name, and a
    // name not found there gives an empty text.
    if (row.kind == SettingKind::Label)
        return doc.labels.value(QLatin1String(row.control));
    return withField(doc, row, [&](const auto& field) -> QString {
        using T = std::decay_t<decltype(field)>;
        // A number box returns its text as it stands, which need not be a number. The types
        // without a text print their integer, so a checked box gives "1".
        if constexpr (std::is_same_v<T, QString>)
            return field;
        else if constexpr (std::is_same_v<T, SpinEdit>)
            return field.text;
        else
            return QString::number(SettingValue(doc, row));
    });
}

void SetSettingText(Document& doc, const SettingRow& row, const QString& text)
{
    if (row.kind == SettingKind::Label) {
        // Goes through setLabel like the other label changes in the resets, not straight into
        // doc.labels.
        doc.setLabel(QLatin1String(row.control), text);
        return;
    }
    // A string or number box takes the text unchecked. For the other types it is read as a decimal
    // integer, and text that is no number counts as 0: "abc" clears a check box and sends a list
    // to its first entry. The monostate is left out because there is nothing to write to.
    withField(doc, row, [&](auto& field) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, QString>)
            field = text;
        else if constexpr (std::is_same_v<T, SpinEdit>)
            field.text = text;
        else if constexpr (!std::is_same_v<T, std::monostate>)
            SetSettingValue(doc, row, text.toLongLong());
    });
}

QString ResetText(const SettingRow& row)
{
    // Read as UTF-8 because the reset font name holds Japanese characters.
    return QString::fromUtf8(row.reset);
}

qint64 ResetValue(const Document& doc, const SettingRow& row)
{
    const QByteArrayView reset(row.reset);
    // "min" and "max" are words for scroll bars only; in a row of another kind they would be read
    // as a number and give 0. std::get throws when the variant holds another type, so a row of
    // kind ScrollBar must point at a ScrollBar member of the settings.
    if (row.kind == SettingKind::ScrollBar && (reset == "min" || reset == "max")) {
        // The end the bar has now, which a caller may have moved.
        const ScrollBar& bar = doc.settings.*std::get<ScrollBar S::*>(row.field);
        // For cbai, "max" gives 100 with the limits from the table, but 80 if the bar's maximum
        // has been set to 80 since.
        return reset == "min" ? bar.minValue : bar.maxValue;
    }
    return ResetText(row).toLongLong();
}

void ResetSettingRows(Document& doc, bool withOnNew)
{
    for (const SettingRow& row : rows) {
        // SEfontoutline is Kept and never changes here; SEpoint is OnNew and returns to 100 only
        // when withOnNew is true.
        if (row.resetRule == ResetRule::Kept || (row.resetRule == ResetRule::OnNew && !withOnNew))
            continue;
        // The font name has to go in as text, since SetSettingValue leaves string fields
        // untouched.
        if (row.kind == SettingKind::Text)
            SetSettingText(doc, row, ResetText(row));
        else
            SetSettingValue(doc, row, ResetValue(doc, row));
    }
}

void StartSettingRows(Document& doc)
{
    // Reset rules are ignored here, so that the Kept rows also get a first value, such as 500 for
    // haniw.
    for (const SettingRow& row : rows) {
        withField(doc, row, [&](auto& field) {
            using T = std::decay_t<decltype(field)>;
            // Limits come before the value, because a reset of "max" reads the bar's maximum: cbai
            // starts at 100 only once that maximum is in place. Other field types have no limits
            // to set.
            if constexpr (std::is_same_v<T, SpinEdit> || std::is_same_v<T, ScrollBar>) {
                field.minValue = row.minimum;
                field.maxValue = row.maximum;
            }
        });
        // Labels have no starting value, so whatever doc.labels holds stays.
        if (row.kind == SettingKind::Label)
            continue;
        if (row.kind == SettingKind::Text)
            SetSettingText(doc, row, ResetText(row));
        else
            SetSettingValue(doc, row, ResetValue(doc, row));
    }
}

void ShowSettingRows(Document& doc)
{
    // Goes through all rows in table order, labels and Kept rows included, and changes no setting
    // itself. The values should therefore be final before this is called.
    for (const SettingRow& row : rows)
        doc.view().showSetting(QLatin1String(row.control));
}
