#include "render/linepainting.h"

#include "layout/pagegeometry.h"
#include "model/document.h"
#include "model/rounding.h"
#include "platform/canvas.h"
#include "platform/printer.h"
#include "render/colorchoice.h"
#include "render/previewcopies.h"
#include "render/target.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ColorValue White = 0x00FFFFFF;

// The preview coordinates that the printer coordinates from … from + count − 1
// map to, in order, each with the number of them that land on it.
template <typename Map> PreviewRuns previewRuns(int from, int count, Map map)
{
    PreviewRuns runs;
    for (int i = 0; i < count; ++i) {
        const int c = map(from + i);
        if (runs.isEmpty() || runs.last().coordinate != c)
            runs.append({c, 0});
        ++runs.last().copies;
    }
    return runs;
}

} // namespace

ShadowShift ShadowOffset(const Document& doc)
{
    const SpinEdit& distance = doc.settings.SEfont;
    const int mm = distance.text.isEmpty() ? 1 : std::max(1, distance.value());
    const int d = std::max(1, roundHalfEven(mm * MillimetresToInches * PrinterDpiY(doc)));
    switch (doc.settings.CBfontshadow2) {
    case 0:
        return {0, -d};
    case 1:
        return {d, -d};
    case 2:
        return {d, 0};
    case 3:
        return {d, d};
    case 4:
        return {0, d};
    case 5:
        return {-d, d};
    case 6:
        return {-d, 0};
    case 7:
        return {-d, -d};
    default:
        return {d, d};
    }
}

int OutlineWidth(const Document& doc)
{
    const int value = std::clamp(doc.settings.SEfontoutline.number().value_or(1), 1, 50);
    const int w = truncToInt(value * 0.1 * MillimetresToInches * PrinterDpiY(doc));
    return std::max(1, w);
}

void ApplyLineColor(const Document& doc, Canvas& canvas, int index)
{
    canvas.setFontColor(ChosenColor(index, doc.CustomFontColor, 0x00000000));
}

void ApplyShadowColor(const Document& doc, Canvas& canvas)
{
    canvas.setFontColor(ChosenColor(doc.settings.CBfontshadow1, doc.CustomShadowColor, White));
}

void PaintLine(Document& doc, const Target& target, const LineLayout& layout, const QString& text,
               TextEffect effect, ColorValue lineColour)
{
    Canvas& canvas = target.canvas;
    const bool preview = target.isPreview();
    const auto px = [&](int x) { return preview ? PreviewTextX(doc, x) : x; };
    const auto py = [&](int y) { return preview ? PreviewTextY(doc, y) : y; };
    const int x = layout.X;
    const int y = layout.Y;

    if (preview) {
        Canvas& measuring = doc.printer().canvas();
        measuring.setFontSize(layout.Size);
        canvas.setFontHeight(ToPreview(doc, measuring.textHeight(text)));
    } else {
        canvas.setFontSize(layout.Size);
    }
    // An outlined line is the same text drawn (w + 1)² + 2 times; every copy
    // of it, the letter included, is drawn alike.
    struct RepeatedText
    {
        Canvas& canvas;
        RepeatedText(Canvas& c, bool repeated)
            : canvas(c)
        {
            canvas.setRepeatedText(repeated);
        }
        ~RepeatedText() { canvas.setRepeatedText(false); }
    } repeated(canvas, effect == TextEffect::Outline);

    if (effect == TextEffect::Shadow) {
        ApplyShadowColor(doc, canvas);
        ShadowShift shift = ShadowOffset(doc);
        // The shadow never reaches past the printable origin.
        if (x + shift.dx < 0)
            shift.dx = 0;
        if (y + shift.dy < 0)
            shift.dy = 0;
        canvas.textOut(px(x + shift.dx), py(y + shift.dy), text);
    }

    canvas.setFontColor(lineColour);
    // The preview draws an outlined line's letter with its copies.
    if (!preview || effect != TextEffect::Outline)
        canvas.textOut(px(x), py(y), text);

    if (effect != TextEffect::Outline)
        return;
    canvas.setFontColor(lineColour);
    canvas.setBrush(BrushKind::Hollow, canvas.brushColor());
    int w = OutlineWidth(doc);
    if (preview && doc.PreviewRatio > 0) {
        // The rim stays at least about one preview pixel wide on each side.
        const int widened = truncToInt(2 / doc.PreviewRatio + 0.5);
        if (px(x + w) - px(x + w / 2) < 2)
            w = widened;
        if (py(y + w) - py(y + w / 2) < 2)
            w = widened;
    }
    if (preview) {
        // Many copies land on the same preview pixel; they are drawn together,
        // with the letter and the white letter, from one drawing of the text.
        DrawOutlinedText(canvas, text, QPoint(px(x), py(y)), previewRuns(x, w + 1, px),
                         previewRuns(y, w + 1, py), QPoint(px(x + w / 2), py(y + w / 2)));
        return;
    }
    canvas.textOutCopies(x, y, text, w + 1, w + 1);
    canvas.setFontColor(White);
    canvas.textOut(x + w / 2, y + w / 2, text);
}
