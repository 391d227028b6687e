/*
 * Reacts to changes on the style and frame pages and to the tool buttons that mirror two of their
 * choices. The new value is already in the settings when a handler runs; the handler corrects it
 * where it is out of range, shows the corrected value in its control and redraws the preview. The
 * list handlers, the colour buttons and the tool buttons share the small helpers at the top, which
 * change settings through references.
 */
#include "commands/stylepanels.h"

#include "commands/colordialog.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "render/preview.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int SolidPen = 0;
constexpr int ParallelPen = 5; // "子持ち線"

void repaintIf(Document& doc, bool condition)
{
    if (condition)
        RenderPreview(doc);
}

// The list shows one of its count entries, else entry 0.
void checkEntry(Document& doc, int& index, int count, const char* control)
{
    // With a count of 6 the entries 0 to 5 stay, while -1 (nothing selected) or 6 becomes 0. The
    // control is written only when the index was corrected.
    if (index < 0 || index >= count) {
        index = 0;
        doc.view().showSetting(QLatin1String(control));
    }
}

void checkColorEntry(Document& doc, int& index, const char* control)
{
    checkEntry(doc, index, StandardColors::Count, control);
}

// A "色" button: the custom colour and "その他" in its list.
bool chooseCustom(Document& doc, ColorValue& custom, int& list, const char* control)
{
    // Without a chosen colour neither the custom colour nor the list entry is touched.
    const std::optional<ColorValue> color = ChooseColor(doc);
    if (!color)
        return false;
    custom = *color;
    list = StandardColors::Custom;
    doc.view().showSetting(QLatin1String(control));
    return true;
}

void pressButton(Document& doc, int& choice, int value, const char* control, void (*click)(Document&))
{
    // The setting is stored before click runs, because the handler draws from the settings.
    if (choice != value) {
        choice = value;
        doc.view().showSetting(QLatin1String(control));
        click(doc);
    }
    // The pressed button is down again, whatever its group allows.
    doc.view().syncIndicators();
}

} // namespace

void RGSIZEClick(Document& doc)
{
    // Brings the tool buttons in line with a choice made in the group itself.
    doc.view().syncIndicators();
    RenderPreview(doc);
}

void RGSETClick(Document& doc)
{
    doc.view().syncIndicators();
    RenderPreview(doc);
}

void SizeButtonClick(Document& doc, int value)
{
    pressButton(doc, doc.settings.RGSIZE, value, "RGSIZE", RGSIZEClick);
}

void AlignButtonClick(Document& doc, int value)
{
    pressButton(doc, doc.settings.RGSET, value, "RGSET", RGSETClick);
}

void cbaiChange(Document& doc)
{
    ShowScaleLabels(doc);
    RenderPreview(doc);
}

void cbaiHChange(Document& doc)
{
    ShowScaleLabels(doc);
    RenderPreview(doc);
}

void wakusetChange(Document& doc)
{
    // With the frame off the label catches up at the next repaint.
    if (!doc.settings.Penline)
        return;
    // The labels are refreshed before the repaint, and only with the frame on.
    ShowScaleLabels(doc);
    RenderPreview(doc);
}

void PenlineClick(Document& doc)
{
    RenderPreview(doc);
    // The focus moves on only when the box was ticked, not when it was cleared.
    if (doc.settings.Penline)
        doc.view().focusNextControl();
}

void PenbrushClick(Document& doc)
{
    RenderPreview(doc);
    if (doc.settings.Penbrush)
        doc.view().focusNextControl();
}

void BGClick(Document& doc)
{
    if (doc.settings.BG)
        doc.view().focusNextControl();
    RenderPreview(doc);
}

void wakuChange(Document& doc)
{
    checkEntry(doc, doc.settings.waku, 6, "waku");
    repaintIf(doc, doc.settings.Penline);
}

void penstyleChange(Document& doc)
{
    DocumentSettings& s = doc.settings;
    checkEntry(doc, s.penstyle, 6, "penstyle");
    // The painter draws the broken kinds one pixel wide: the box says so.
    if (s.penstyle != SolidPen && s.penstyle != ParallelPen) {
        // Set before the repaint below, so that the preview already uses the width the box shows.
        s.penwidth.text = QStringLiteral("1");
        doc.view().showSetting(QStringLiteral("penwidth"));
    }
    repaintIf(doc, s.Penline);
}

void pencolorChange(Document& doc)
{
    DocumentSettings& s = doc.settings;
    checkColorEntry(doc, s.pencolor, "pencolor");
    // Picking the custom entry opens the colour dialog at once. If that is cancelled, the list
    // stays on the custom entry with the custom colour it had before, and the repaint still
    // follows.
    if (s.pencolor == StandardColors::Custom)
        chooseCustom(doc, doc.CustomPenColor, s.pencolor, "pencolor");
    repaintIf(doc, s.Penline);
}

void brushstyleChange(Document& doc)
{
    checkEntry(doc, doc.settings.brushstyle, BrushPatterns::Count, "brushstyle");
    // The pattern shows only in the fill, so nothing is redrawn while the fill is off.
    repaintIf(doc, doc.settings.Penbrush);
}

void brushcolorChange(Document& doc)
{
    DocumentSettings& s = doc.settings;
    checkColorEntry(doc, s.brushcolor, "brushcolor");
    if (s.brushcolor == StandardColors::Custom)
        chooseCustom(doc, doc.CustomBrushColor, s.brushcolor, "brushcolor");
    repaintIf(doc, s.Penbrush);
}

void BGcolorChange(Document& doc)
{
    // A text typed into BGstyle stays: no pattern, painted as "透過".
    DocumentSettings& s = doc.settings;
    checkColorEntry(doc, s.BGcolor, "BGcolor");
    if (s.BGcolor == StandardColors::Custom)
        chooseCustom(doc, doc.CustomBackgroundColor, s.BGcolor, "BGcolor");
    // Redrawn whatever BG says, unlike the frame and fill lists, which check their own switch
    // first.
    RenderPreview(doc);
}

void penwidthChange(Document& doc)
{
    SpinEdit& width = doc.settings.penwidth;
    // Kept to tell whether the text was corrected; the box is rewritten only then, so a valid
    // entry is left alone while it is being typed.
    const QString before = width.text;
    if (width.text.isEmpty()) {
        width.text = QStringLiteral("1");
    } else if (width.value() < 1) {
        width.setValue(1);
    } else {
        // No wider than the shorter side of the print area.
        const PrintArea& area = doc.printArea;
        const double w = area.Right - area.Left;
        const double h = area.Bottom - area.Top;
        // Half the sum less half the difference is the shorter side: 200 by 120 gives 160 - 40 =
        // 120.
        const int limit = static_cast<int>((w + h) * 0.5 - std::abs((w - h) * 0.5));
        // Before the first layout there is no area to measure against.
        if (limit >= 1 && width.value() > limit)
            width.setValue(limit);
    }
    if (width.text != before)
        doc.view().showSetting(QStringLiteral("penwidth"));
    repaintIf(doc, doc.settings.Penline);
}

bool SBwakucolorsetClick(Document& doc)
{
    // A cancelled dialog repaints nothing, and neither does a new colour while the frame is off.
    const bool chosen = chooseCustom(doc, doc.CustomPenColor, doc.settings.pencolor, "pencolor");
    repaintIf(doc, chosen && doc.settings.Penline);
    return chosen;
}

bool SBbrushcolorsetClick(Document& doc)
{
    const bool chosen = chooseCustom(doc, doc.CustomBrushColor, doc.settings.brushcolor, "brushcolor");
    repaintIf(doc, chosen && doc.settings.Penline);
    return chosen;
}

bool SBbgcolorsetClick(Document& doc)
{
    const bool chosen = chooseCustom(doc, doc.CustomBackgroundColor, doc.settings.BGcolor, "BGcolor");
    // The background colour needs no switch to be on: any chosen colour redraws.
    repaintIf(doc, chosen);
    return chosen;
}
