/*
 * Edits the per-line font settings held in doc.lineTable and keeps the panel state in
 * doc.linePanel in step with them. SGlinefontMouseDown turns a press on a header cell into a
 * selection, and SGlinefontClick loads the selection's top row into the panel. In the other
 * direction, a changed control updates the panel state, then writeColumn stores the value in the
 * selected rows and endWrite repaints. The two belong together: writeColumn suppresses repaints
 * and endWrite allows them again.
 */
#include "commands/linepanel.h"

#include "model/colors.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/linegrid.h"
#include "model/linerules.h"
#include "model/settingstable.h"
#include "render/preview.h"

#include <algorithm>

namespace {

const QString ScaleLabel = QStringLiteral("Llinefontcbai");

void repaintIfLinesOn(Document& doc)
{
    if (doc.settings.CBlinefont)
        RenderPreview(doc);
}

void showScaleLabel(Document& doc)
{
    doc.setLabel(ScaleLabel, QStringLiteral("%1%").arg(doc.linePanel.scale.position));
}

// The common frame of the column-writing handlers: the rows of the selection
// take the value in their field of that column, when the selection reaches
// the column; nothing in between repaints. True when rows were written.
bool writeColumn(Document& doc, const LineGridSelection& selection, int column, QString LineSettings::*field,
                 const QString& value)
{
    // Set even when the selection misses the column and nothing is written, so a caller must run
    // endWrite whatever this returns.
    doc.RepaintSuppressed = true;
    const bool writes = selection.includesColumn(column);
    if (writes) {
        // Row 0 is the header, so a selection with top 0 and bottom 3 writes rows 1 to 3. Each row
        // is copied, changed in one field and stored again, which keeps its other columns.
        for (int r = std::max(selection.top, 1); r <= selection.bottom; ++r) {
            LineSettings row = doc.lineTable.row(r);
            row.*field = value;
            doc.lineTable.setRow(r, row);
        }
    }
    return writes;
}

void endWrite(Document& doc)
{
    doc.RepaintSuppressed = false;
    repaintIfLinesOn(doc);
}

// An empty string stands for "off" in the style columns; SGlinefontClick reads them back with
// isEmpty().
QString mark(bool on, const QString& text)
{
    return on ? text : QString();
}

} // namespace

std::optional<LineGridSelection> SGlinefontMouseDown(int column, int row, int lastRow)
{
    // At least one row is assumed, so a header press cannot give an empty selection.
    lastRow = std::max(lastRow, 1);
    const int lastColumn = LineColumn::Count - 1;
    if (column == 0 && row == 0)
        return LineGridSelection{1, lastColumn, 1, lastRow, 1, 1};
    if (column == 0 && row >= 1 && row <= lastRow)
        return LineGridSelection{1, lastColumn, row, row, 1, row};
    // A press on the header of column 3 with lastRow 20 selects column 3 in rows 1 to 20 and makes
    // row 1 of that column the current cell. Coordinates of -1 match none of the three cases.
    if (row == 0 && column >= 1 && column <= lastColumn)
        return LineGridSelection{column, column, 1, lastRow, column, 1};
    return std::nullopt;
}

void SGlinefontClick(Document& doc, const LineGridSelection& selection)
{
    doc.RepaintSuppressed = true;
    // A default selection has top 0 and bottom -1, so row 1 is shown. A top of 0 in a filled
    // selection is raised to 1 as well.
    const int top = selection.top <= selection.bottom ? std::max(selection.top, 1) : 1;
    const LineSettings row = doc.lineTable.row(top);
    LinePanelState& panel = doc.linePanel;
    panel.fontName = row.FontName;
    // The row stores the colour by name, and the panel needs its index in the list.
    panel.colorIndex = LineColorIndex(row.FontColor);
    panel.bold = !row.FontBold.isEmpty();
    panel.italic = !row.FontItalic.isEmpty();
    panel.underline = !row.FontUnderline.isEmpty();
    panel.strikeout = !row.FontStrikeout.isEmpty();
    // A mark of none of the three forms leaves the group as it was.
    if (row.Effect.isEmpty())
        panel.effect = 0;
    else if (row.Effect == LineMarks::shadow())
        panel.effect = 1;
    else if (row.Effect == LineMarks::outline())
        panel.effect = 2;
    // A scale beyond the bar (from a file) shows at its nearest end; the row keeps it.
    panel.scale.setPosition(LineScale(row.Bai));
    // The label is built from the scale's position, so it has to follow setPosition.
    showScaleLabel(doc);
    doc.view().syncLinePanel();
    doc.RepaintSuppressed = false;
    repaintIfLinesOn(doc);
}

void LBlinefontClick(Document& doc, const LineGridSelection& selection, const QString& fontName)
{
    // The panel remembers the chosen name even when the selection does not reach the font column
    // and no row is written.
    doc.linePanel.fontName = fontName;
    writeColumn(doc, selection, LineColumn::FontName, &LineSettings::FontName, fontName);
    endWrite(doc);
}

void LBlinefontcolorClick(Document& doc, const LineGridSelection& selection, int index)
{
    const QStringList& names = StandardColors::lineNames();
    // The check guards names[index] below; an index outside the list changes neither panel nor
    // rows.
    if (index < 0 || index >= names.size())
        return;
    doc.linePanel.colorIndex = index;
    writeColumn(doc, selection, LineColumn::FontColor, &LineSettings::FontColor, names[index]);
    endWrite(doc);
}

void LineStyleBoxClick(Document& doc, const LineGridSelection& selection, FontStyle style, bool ticked)
{
    struct StyleColumn
    {
        FontStyle style;
        bool LinePanelState::*shown;
        int column;
        QString LineSettings::*field;
        QString (*mark)();
    };
    // Each entry ties a style to its panel flag, its grid column, its row field and the function
    // giving its mark. A new style needs all five; a style missing here is ignored without a
    // repaint.
    static const StyleColumn columns[] = {
        {FontStyle::Bold, &LinePanelState::bold, LineColumn::FontBold, &LineSettings::FontBold,
         LineMarks::bold},
        {FontStyle::Italic, &LinePanelState::italic, LineColumn::FontItalic, &LineSettings::FontItalic,
         LineMarks::italic},
        {FontStyle::Underline, &LinePanelState::underline, LineColumn::FontUnderline,
         &LineSettings::FontUnderline, LineMarks::underline},
        {FontStyle::StrikeOut, &LinePanelState::strikeout, LineColumn::FontStrikeout,
         &LineSettings::FontStrikeout, LineMarks::strikeout},
    };
    for (const StyleColumn& c : columns) {
        if (c.style != style)
            continue;
        doc.linePanel.*c.shown = ticked;
        // The outer mark is the helper above, c.mark the entry's function pointer. Unticking
        // writes an empty string, which clears the style in the selected rows.
        writeColumn(doc, selection, c.column, c.field, mark(ticked, c.mark()));
        endWrite(doc);
    }
}

void RGlinefontstyleClick(Document& doc, const LineGridSelection& selection, int effect)
{
    if (effect < 0 || effect > 2)
        return;
    doc.linePanel.effect = effect;
    // The position in this array is the effect number, and SGlinefontClick maps the same marks
    // back to 0, 1 and 2. Both places have to change together.
    const QString marks[] = {QString(), LineMarks::shadow(), LineMarks::outline()};
    writeColumn(doc, selection, LineColumn::Effect, &LineSettings::Effect, marks[effect]);
    endWrite(doc);
}

void SElinefont2Change(Document& doc, const LineGridSelection& selection, int position)
{
    doc.linePanel.scale.setPosition(position);
    // Read back after setPosition, so that the rows and the label get the value the bar really
    // holds instead of the raw argument. Position 100 is stored as "100" and labelled "100%".
    const int shown = doc.linePanel.scale.position;
    // Without the scale column the label keeps its earlier text.
    if (writeColumn(doc, selection, LineColumn::Bai, &LineSettings::Bai, QString::number(shown)))
        showScaleLabel(doc);
    endWrite(doc);
}

void GBlinefontcbaiDblClick(Document& doc, const LineGridSelection& selection)
{
    // The selected rows take 100 even where the bar stood at 100 already
    // (it shows the top row only): the double-click promises 100%.
    doc.linePanel.scale.setPosition(100);
    // The view is updated first; the explicit call below then does the writing, so it does not
    // depend on the bar reporting a change.
    doc.view().syncLinePanel();
    SElinefont2Change(doc, selection, 100);
}

void BlinefontsetClick(Document& doc)
{
    doc.RepaintSuppressed = true;
    doc.dialogs().setBusy(true);
    ResetLineTable(doc);
    doc.dialogs().setBusy(false);
    doc.RepaintSuppressed = false;
    // Called directly, because repaintIfLinesOn would skip the repaint while per-line settings are
    // off.
    RenderPreview(doc);
}

void CBlinefontClick(Document& doc)
{
    doc.view().syncIndicators();
    // Switching off needs a repaint too, as the preview must lose the per-line look;
    // repaintIfLinesOn would miss that case.
    RenderPreview(doc);
}

void SBlinefontClick(Document& doc)
{
    // The setting is switched before CBlinefontClick runs, which expects the new value to be in
    // place already.
    doc.settings.CBlinefont = !doc.settings.CBlinefont;
    doc.view().showSetting(QStringLiteral("CBlinefont"));
    CBlinefontClick(doc);
}
