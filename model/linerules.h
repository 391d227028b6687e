#pragma once

#include "model/colors.h"
#include "model/linetable.h"
#include "platform/fontstyle.h"

#include <QString>
#include <QVector>

class Document;

// The values one line is drawn with when per-line settings are on.
struct LineDrawing
{
    QString fontName;
    ColorValue color = 0;
    FontStyles style;
    int effect = 0; // TextEffect: 0 none, 1 shadow, 2 outline
    int scale = 100; // horizontal scale in percent, unlimited

    bool operator==(const LineDrawing&) const = default;
};

// The marks a row's style and effect fields hold.
namespace LineMarks {
QString bold(); // "太"
QString italic(); // "斜"
QString underline(); // "下"
QString strikeout(); // "取"
QString shadow(); // "影"
QString outline(); // "白"
} // namespace LineMarks

// Index of a FontColor text in the line colour list, -1 when it is none of
// the 16 names.
int LineColorIndex(const QString& fontColor);
// The colour a FontColor text draws: StandardColors for 0 to 14, the
// user-made text colour for "「その他」の色", black for any other text.
ColorValue LineColorValue(const QString& fontColor, ColorValue customFontColor);
// The effect of an Effect text; any text but the three forms keeps the
// previous line's effect.
int LineEffect(const QString& effect, int previousEffect);
// Bai as a decimal integer; empty or no number gives 100.
int LineScale(const QString& bai);

// A row turned into drawing values. previousEffect is the effect of the line
// before, for line 1 the document's RGfontstyle.
LineDrawing ReadLineSettings(const LineSettings& row, ColorValue customFontColor, int previousEffect);
// Lines 1 to count of the document, each read from its row, the effect
// carried from line to line starting at the document's.
QVector<LineDrawing> ReadLineDrawings(const Document& doc, int count);
