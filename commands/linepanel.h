#pragma once

#include "platform/fontstyle.h"

#include <QString>
#include <optional>

class Document;

// The line grid's selection in the line table's numbering: columns 1 to 8
// (FontName to Bai) and rows from 1. The current cell is one corner of the
// rectangle. A default selection holds no data cell.
struct LineGridSelection
{
    int left = 0;
    int right = -1;
    int top = 0;
    int bottom = -1;
    int currentColumn = 0;
    int currentRow = 0;

    bool isEmpty() const { return left > right || top > bottom; }
    bool includesColumn(int column) const { return !isEmpty() && left <= column && column <= right; }
    bool operator==(const LineGridSelection&) const = default;
};

// The grid's columns, as the line table numbers them.
namespace LineColumn {
constexpr int FontName = 1;
constexpr int FontColor = 2;
constexpr int FontBold = 3;
constexpr int FontItalic = 4;
constexpr int FontUnderline = 5;
constexpr int FontStrikeout = 6;
constexpr int Effect = 7;
constexpr int Bai = 8;
constexpr int Count = 9; // with the row header column 0
} // namespace LineColumn

// The handlers of the page "行設定". The window passes the grid's selection
// and the value its control now shows; each writing handler changes only the
// rows of the selection and only when the selection reaches its column, then
// repaints while per-line settings are on.

// SGlinefontMouseDown: a press on the cell (column, row) of the grid, where
// row 0 and column 0 are the header cells and -1 is outside every cell. A
// header cell gives the selection it stands for (rows 1 to lastRow); a data
// cell or no cell gives none, the grid's own dragging selects then.
std::optional<LineGridSelection> SGlinefontMouseDown(int column, int row, int lastRow);

// SGlinefontClick: the panel shows the selection's top row (row 1 without
// one) and writes nothing back.
void SGlinefontClick(Document& doc, const LineGridSelection& selection);

void LBlinefontClick(Document& doc, const LineGridSelection& selection, const QString& fontName);
// index into the line colour list; "「その他」の色" opens no dialog.
void LBlinefontcolorClick(Document& doc, const LineGridSelection& selection, int index);
// CBlinefontbold, CBlinefontitalic, CBlinefontunderline, CBlinefontstrikeout.
void LineStyleBoxClick(Document& doc, const LineGridSelection& selection, FontStyle style, bool ticked);
// 0 "なし", 1 "影付き", 2 "白抜き".
void RGlinefontstyleClick(Document& doc, const LineGridSelection& selection, int effect);
void SElinefont2Change(Document& doc, const LineGridSelection& selection, int position);
// A double-click on the group "横方向(&W)" or on its label: the scale 100.
void GBlinefontcbaiDblClick(Document& doc, const LineGridSelection& selection);

// "すべて初期化(&A)": every row back to the document's settings; repaints
// whether per-line settings are on or off.
void BlinefontsetClick(Document& doc);
// The window has written CBlinefont: SBlinefont follows, and a repaint.
void CBlinefontClick(Document& doc);
// The tool button switches per-line settings over, and CBlinefont follows.
void SBlinefontClick(Document& doc);
