/*
 * Captions the paper button from a fixed list or from the measured sheet. UpdatePaperLabel
 * converts the pixels in doc.pageMetrics with the printer's resolution, so those metrics must be
 * current first.
 */
#include "model/paperlabel.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/rounding.h"
#include "platform/printer.h"

#include <array>

QString PaperLabel(int paperCode, int widthMm, int heightMm)
{
    static const std::array<const char16_t*, 23> labels = {
        u"ﾚﾀｰ 216x279",     u"ﾚﾀｰS 216x279",       u"ﾀﾌﾞﾛｲﾄﾞ 279x432", u"Ledger 432x279", u"Legal 216x356",
        u"ｽﾃｰﾄﾒﾝﾄ 140x216", u"ｴｸﾞｾﾞｸﾃｨﾌﾞ 184x267", u"A3 297x420",      u"A4 210x297",     u"A4S 210x297",
        u"A5 148x210",      u"B4 250x354",         u"B5 182x257",      u"ﾌｫﾘｵ 216x330",   u"ｸﾜﾄﾛ 215x275",
        u"10x14 ｲﾝﾁ",       u"11x17 ｲﾝﾁ",          u"ﾉｰﾄ 216x279",     u"#9 98x225",      u"#10 105x241",
        u"#11 114x264",     u"#12 121x279",        u"#14 127x292",
    };
    // Code 9 reads entry 8, "A4 210x297".
    if (paperCode >= 1 && paperCode <= static_cast<int>(labels.size()))
        return QString::fromUtf16(labels[paperCode - 1]);
    return QStringLiteral("%1x%2").arg(widthMm).arg(heightMm);
}

void UpdatePaperLabel(Document& doc)
{
    Printer& printer = doc.printer();
    int dy = printer.deviceCaps(DeviceCap::LogPixelsY).value_or(0);
    int dx = printer.deviceCaps(DeviceCap::LogPixelsX).value_or(0);
    if (dx < 1)
        dx = dy;
    // Without a vertical resolution both values are replaced, so the two axes never mix printer
    // and screen.
    if (dy < 1)
        dx = dy = doc.view().screenDpi();
    if (dx < 1 || dy < 1)
        dx = dy = 96; // a window without a screen
    // 4960 pixels at 600 per inch come to 209.97 and give 210.
    const int widthMm = roundHalfEven(doc.pageMetrics.PhysWidth * 25.39999 / dx);
    const int heightMm = roundHalfEven(doc.pageMetrics.PhysHeight * 25.39999 / dy);
    // Cut to signed 16 bits, so codes from 32768 to 65535 turn negative and show the measured
    // size.
    const int code = static_cast<qint16>(printer.paperSize());
    doc.setLabel(QStringLiteral("Lpaper"), PaperLabel(code, widthMm, heightMm));
}
