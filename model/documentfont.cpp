/*
 * Picks the text colour and gives the printer's and the preview's canvas the same font, so that
 * both work with one face.
 */
#include "model/documentfont.h"

#include "model/document.h"
#include "model/documentview.h"
#include "platform/canvas.h"
#include "platform/printer.h"

ColorValue EffectiveTextColor(const Document& doc)
{
    // Font.Color keeps its value while the user-made colour is in use.
    return doc.settings.Scolor == StandardColors::Custom ? doc.CustomFontColor : doc.settings.Font.Color;
}

void ApplyDocumentFont(Document& doc)
{
    const DocumentFont& font = doc.settings.Font;
    const ColorValue color = EffectiveTextColor(doc);
    for (Canvas* canvas : {&doc.printer().canvas(), &doc.previewCanvas}) {
        canvas->setFontName(font.Name);
        canvas->setFontStyle(font.Style);
        canvas->setFontColor(color);
    }
    doc.view().syncFontControls();
}
