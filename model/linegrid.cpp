/*
 * Keeps the per-line settings table in step with the text, using the document's own settings as
 * the source for missing values. SyncLineGrid sizes the table, copies the lines in, falls back to
 * ResetLineTable when a row has no font name, and then fills single gaps. Table row r belongs to
 * text line r - 1 throughout.
 */
#include "model/linegrid.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/linerules.h"

#include <algorithm>

namespace {

// Rows filled between two repaints of the window.
constexpr int PaintedEvery = 1024;

int visibleLineRows(const Document& doc)
{
    // At least 1, so row 1 exists even for an empty text and the clamp in SyncLineGrid has a valid
    // range.
    return std::max(static_cast<int>(doc.settings.Memo1.size()), 1);
}

QString mark(bool on, const QString& text)
{
    return on ? text : QString();
}

} // namespace

LineSettings DefaultLineSettings(const Document& doc)
{
    const DocumentSettings& s = doc.settings;
    LineSettings row;
    row.FontName = s.Font.Name;
    // A colour list without a choice gives the first entry, so that every
    // row keeps one of the 16 names.
    const QStringList& names = StandardColors::lineNames();
    row.FontColor = (s.Scolor >= 0 && s.Scolor < names.size()) ? names[s.Scolor] : names.first();
    row.FontBold = mark(s.Font.Style.testFlag(FontStyle::Bold), LineMarks::bold());
    row.FontItalic = mark(s.Font.Style.testFlag(FontStyle::Italic), LineMarks::italic());
    row.FontUnderline = mark(s.Font.Style.testFlag(FontStyle::Underline), LineMarks::underline());
    row.FontStrikeout = mark(s.Font.Style.testFlag(FontStyle::StrikeOut), LineMarks::strikeout());
    if (s.RGfontstyle == 1)
        row.Effect = LineMarks::shadow();
    else if (s.RGfontstyle == 2)
        row.Effect = LineMarks::outline();
    row.Bai = QString::number(s.cbai.position);
    return row;
}

void ResetLineTable(Document& doc)
{
    const LineSettings defaults = DefaultLineSettings(doc);
    const int rows = visibleLineRows(doc);
    for (int r = 1; r <= rows; ++r) {
        // Reached at rows 1024, 2048 and so on; shorter texts never call it.
        if (r % PaintedEvery == 0)
            doc.dialogs().keepPainted();
        LineSettings row = defaults;
        // value() gives an empty string when the text has no line at all, which is the case for
        // row 1 of an empty text.
        row.Text = doc.settings.Memo1.value(r - 1);
        doc.lineTable.setRow(r, row);
    }

    // The panel shows the document's values; its font list and colour box stay.
    const DocumentSettings& s = doc.settings;
    LinePanelState& panel = doc.linePanel;
    panel.bold = s.Font.Style.testFlag(FontStyle::Bold);
    panel.italic = s.Font.Style.testFlag(FontStyle::Italic);
    panel.underline = s.Font.Style.testFlag(FontStyle::Underline);
    panel.strikeout = s.Font.Style.testFlag(FontStyle::StrikeOut);
    panel.effect = s.RGfontstyle;
    panel.scale.setPosition(s.cbai.position);
    // Read back from the bar, so the label shows the position the bar holds.
    doc.setLabel(QStringLiteral("Llinefontcbai"), QStringLiteral("%1%").arg(panel.scale.position));
    doc.view().syncLinePanel();
}

void SyncLineGrid(Document& doc)
{
    doc.RepaintSuppressed = true;

    const int rows = visibleLineRows(doc);
    LineTable& table = doc.lineTable;
    // Must come before the rows are written: setRow reports a change only for rows within the
    // visible range.
    table.setVisibleRows(rows);
    bool unset = false;
    for (int r = 1; r <= rows; ++r) {
        if (r % PaintedEvery == 0)
            doc.dialogs().keepPainted();
        // Read, change the text, write back: the row's other settings stay as the user left them.
        LineSettings row = table.row(r);
        row.Text = doc.settings.Memo1.value(r - 1);
        table.setRow(r, row);
        if (row.FontName.isEmpty())
            unset = true;
    }

    // A row that never had a font name (after a clear, or a line number
    // reached for the first time) sends every row back to the document's
    // settings.
    if (unset)
        ResetLineTable(doc);

    const LineSettings defaults = DefaultLineSettings(doc);
    for (int r = 1; r <= rows; ++r) {
        LineSettings row = table.row(r);
        // Only colour and scale are filled singly. An empty style or effect mark means that it is
        // off, so it must stay empty.
        if (row.FontColor.isEmpty() || row.Bai.isEmpty()) {
            if (row.FontColor.isEmpty())
                row.FontColor = defaults.FontColor;
            if (row.Bai.isEmpty())
                row.Bai = defaults.Bai;
            table.setRow(r, row);
        }
    }

    // The selection can lie below the last row once the text has become shorter.
    const int top = std::clamp(doc.view().lineGridSelectionTop(), 1, rows);
    doc.linePanel.colorIndex = LineColorIndex(table.row(top).FontColor);

    doc.view().syncLineGrid();
    doc.view().syncLinePanel();
    doc.RepaintSuppressed = false;
}

void ClearLineTable(Document& doc)
{
    LineSettings row;
    // Row 1 keeps its text but loses its font name; if that is still missing at the next
    // SyncLineGrid, all shown rows are reset.
    row.Text = doc.lineTable.row(1).Text;
    doc.lineTable.setRow(1, row);
    doc.lineTable.setVisibleRows(1);
    doc.view().syncLineGrid();
    doc.view().layOutLineGrid();
}
