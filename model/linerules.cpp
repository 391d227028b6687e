/*
 * Turns the texts of a table row into the values a line is drawn with. Most fields are read from
 * their own row alone, but an unknown effect text takes the effect of the line above, so
 * ReadLineDrawings has to go from the top down.
 */
#include "model/linerules.h"

#include "model/document.h"

QString LineMarks::bold()
{
    return QStringLiteral("太");
}
QString LineMarks::italic()
{
    return QStringLiteral("斜");
}
QString LineMarks::underline()
{
    return QStringLiteral("下");
}
QString LineMarks::strikeout()
{
    return QStringLiteral("取");
}
QString LineMarks::shadow()
{
    return QStringLiteral("影");
}
QString LineMarks::outline()
{
    return QStringLiteral("白");
}

int LineColorIndex(const QString& fontColor)
{
    return static_cast<int>(StandardColors::lineNames().indexOf(fontColor));
}

ColorValue LineColorValue(const QString& fontColor, ColorValue customFontColor)
{
    const int index = LineColorIndex(fontColor);
    // The custom entry is drawn in the colour passed in, so it is caught before the fixed colours
    // are looked up.
    if (index == StandardColors::Custom)
        return customFontColor;
    if (index < 0)
        return 0;
    return StandardColors::value(index);
}

int LineEffect(const QString& effect, int previousEffect)
{
    // An empty text ends a carried effect. The texts "影", "x" and "" on three lines give 1, 1 and
    // 0.
    if (effect.isEmpty())
        return 0;
    if (effect == LineMarks::shadow())
        return 1;
    if (effect == LineMarks::outline())
        return 2;
    return previousEffect;
}

int LineScale(const QString& bai)
{
    bool ok = false;
    // "80" gives 80 and "80%" gives 100; "-5" is a number and passes as it is.
    const int v = bai.toInt(&ok, 10);
    return ok ? v : 100;
}

LineDrawing ReadLineSettings(const LineSettings& row, ColorValue customFontColor, int previousEffect)
{
    LineDrawing d;
    d.fontName = row.FontName;
    d.color = LineColorValue(row.FontColor, customFontColor);
    // Any mark switches its style on; its wording is not checked.
    d.style.setFlag(FontStyle::Bold, !row.FontBold.isEmpty());
    d.style.setFlag(FontStyle::Italic, !row.FontItalic.isEmpty());
    d.style.setFlag(FontStyle::Underline, !row.FontUnderline.isEmpty());
    d.style.setFlag(FontStyle::StrikeOut, !row.FontStrikeout.isEmpty());
    d.effect = LineEffect(row.Effect, previousEffect);
    d.scale = LineScale(row.Bai);
    return d;
}

QVector<LineDrawing> ReadLineDrawings(const Document& doc, int count)
{
    QVector<LineDrawing> lines;
    // A negative count reserves nothing and returns an empty list.
    lines.reserve(std::max(count, 0));
    int effect = doc.settings.RGfontstyle;
    for (int r = 1; r <= count; ++r) {
        lines.append(ReadLineSettings(doc.lineTable.row(r), doc.CustomFontColor, effect));
        effect = lines.last().effect;
    }
    return lines;
}
