/*
 * Turns profile text into integers and colours, and colours back into text. One table of names
 * serves both directions: text that is no colour name goes on to the integer parser, and a value
 * without a name is written in the "$" form which that parser accepts.
 */
#include "persist/profilevalues.h"

#include <array>

namespace {

struct NamedColor
{
    const char* name;
    ColorValue value;
};

// The count must match the entries: spare elements would be zero-filled, with a null name. No
// value occurs twice, so each one has a single name to be written as.
constexpr std::array<NamedColor, 42> namedColors = {{
    {"clBlack", 0x00000000},         {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},         {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},          {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},          {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},        {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},          {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},          {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},          {"clWhite", 0x00FFFFFF},
    {"clScrollBar", 0x80000000},     {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002}, {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},          {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},   {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},  {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},  {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E}, {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},     {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},       {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},  {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},       {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},        {"clNone", 0x1FFFFFFF},
}};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<qint32> parseProfileInteger(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16, while "$-10" is refused.
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or a prefix alone, such as "-" or "0x", is no number.
    if (i >= n)
        return std::nullopt;
    quint64 value = 0;
    for (; i < n; ++i) {
        const int d = hex ? hexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            return std::nullopt;
        // The check after each digit keeps value within 32 bits, so the next step cannot overflow
        // 64 bits however long the text is.
        value = value * (hex ? 16 : 10) + static_cast<quint64>(d);
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (hex) {
        // Hexadecimal digits give the 32-bit pattern.
        const quint32 bits = static_cast<quint32>(value);
        // Unsigned negation wraps, so "-$1" gives the bits FFFFFFFF, which is -1.
        return static_cast<qint32>(negative ? 0u - bits : bits);
    }
    if (negative) {
        // "-2147483648" is accepted; its digits do not fit qint32 before the sign is applied,
        // hence the negation in 64 bits.
        if (value > 0x80000000ull)
            return std::nullopt;
        return static_cast<qint32>(-static_cast<qint64>(value));
    }
    if (value > 0x7FFFFFFFull)
        return std::nullopt;
    return static_cast<qint32>(value);
}

std::optional<ColorValue> parseProfileColor(QByteArrayView text)
{
    // The whole text must equal the name; blanks around it are not trimmed here.
    for (const NamedColor& c : namedColors) {
        if (text.compare(QByteArrayView(c.name), Qt::CaseInsensitive) == 0)
            return c.value;
    }
    if (const std::optional<qint32> v = parseProfileInteger(text))
        return static_cast<ColorValue>(*v);
    return std::nullopt;
}

QByteArray profileColorText(ColorValue value)
{
    for (const NamedColor& c : namedColors) {
        if (c.value == value)
            return QByteArray(c.name);
    }
    // The digits are padded on the left with zeros: 0x123456 becomes "$00123456".
    return '$' + QByteArray::number(value, 16).toUpper().rightJustified(8, '0');
}
