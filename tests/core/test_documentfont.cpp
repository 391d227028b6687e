/*
 * Runs ApplyDocumentFont on a fresh document for each case and checks that the printer canvas and
 * the preview canvas both take name, style and colour from the document, while each keeps the
 * height it had and the last call the view records is syncFontControls.
 */
#include "model/documentfont.h"

#include "tests/support/testdocument.h"

#include <gtest/gtest.h>

TEST(ApplyDocumentFont, BothSurfacesGetFaceStyleAndEffectiveColour)
{
    constexpr ColorValue red = 0x000000FF;
    constexpr ColorValue blue = 0x00FF0000;
    struct Case
    {
        const char* name;
        int scolor;
        ColorValue fontColor;
        ColorValue customFontColor;
        ColorValue drawn;
    };
    // Scolor 15 draws CustomFontColor, while 0 and -1 draw Font.Color. The source not chosen holds
    // another value in every row, so taking the wrong one fails.
    const Case cases[] = {
        {"user-made colour", 15, 0, red, red},
        // The font dialog's colour stands until an entry of the list is picked.
        {"font dialog's colour", 0, blue, red, blue},
        {"no choice in the list", -1, blue, red, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDocument t;
        DocumentSettings& s = t.doc.settings;
        s.Font.Name = QStringLiteral("ＭＳ 明朝");
        s.Font.Style = FontStyle::Bold | FontStyle::Underline;
        s.Font.Color = c.fontColor;
        s.Scolor = c.scolor;
        t.doc.CustomFontColor = c.customFontColor;
        Canvas& printer = t.printer.canvas();
        // The heights differ and are set before the call, so a height copied across or reset would
        // show.
        printer.setFontHeight(-250);
        t.doc.previewCanvas.setFontHeight(-17);

        ApplyDocumentFont(t.doc);

        for (const Canvas* canvas : {&printer, &t.doc.previewCanvas}) {
            EXPECT_EQ(canvas->font().name, QStringLiteral("ＭＳ 明朝"));
            EXPECT_EQ(canvas->font().style, FontStyle::Bold | FontStyle::Underline);
            EXPECT_EQ(canvas->font().color, c.drawn);
        }
        EXPECT_EQ(printer.font().height, -250);
        EXPECT_EQ(t.doc.previewCanvas.font().height, -17);
        EXPECT_EQ(t.view.calls.last(), QStringLiteral("syncFontControls"));
    }
}
