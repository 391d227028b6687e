/*
 * Applies changes of the document font's name, style, colour and effect, and decides for each
 * whether the preview is drawn again. A handler finds the control's new value in doc.settings or
 * gets it as an argument, completes it, has the view show what it altered itself, and ends in
 * RenderPreview or repaintIf. Two conditions steer the conditional repaints: whether per-line
 * settings are on, and whether the shadow effect is chosen. Custom colours are kept in Document,
 * beside the list entries that select them.
 */
#include "commands/fontpanel.h"

#include "commands/colordialog.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/settingstable.h"
#include "platform/fontlist.h"
#include "platform/printer.h"
#include "render/preview.h"

#include <QStringList>
#include <algorithm>

namespace {

// The fallback of CBfontChange, compared as a whole with the printer's font names, leading @
// included.
const QString DefaultFontName = QStringLiteral("@ＭＳ ゴシック");
constexpr int ShadowEffect = 1;
constexpr int DefaultDirection = 3; // "右下"

bool lineSettingsOn(const Document& doc)
{
    return doc.settings.CBlinefont;
}

bool shadowOn(const Document& doc)
{
    return doc.settings.RGfontstyle == ShadowEffect;
}

void repaintIf(Document& doc, bool condition)
{
    if (condition)
        RenderPreview(doc);
}

// A colour list's index is one of its entries, else entry 0.
void checkColorEntry(Document& doc, int& index, const char* control)
{
    // index refers into the settings, so the correction is stored at once: -1 or
    // StandardColors::Count becomes 0, and the control is made to show it.
    if (index < 0 || index >= StandardColors::Count) {
        index = 0;
        doc.view().showSetting(QLatin1String(control));
    }
}

void setStyle(Document& doc, FontStyle style, bool on)
{
    // Only this one flag changes; bold stays set when italic is switched.
    doc.settings.Font.Style.setFlag(style, on);
    ApplyDocumentFont(doc);
    // Box and button mirror each other.
    doc.view().showSetting(QStringLiteral("GBfontstyle"));
    doc.view().syncIndicators();
}

// The document font takes the name; the font lists and Efont show it.
void takeFontName(Document& doc, const QString& name)
{
    doc.settings.Font.Name = name;
    doc.view().selectFontName(name);
    ApplyDocumentFont(doc);
}

void setEffect(Document& doc, int effect)
{
    // Setting and control are written first, because RGfontstyleClick works from the new value.
    // Calling it here gives the tool buttons the same focus and repaint rules as RGfontstyle
    // itself.
    doc.settings.RGfontstyle = effect;
    doc.view().showSetting(QStringLiteral("RGfontstyle"));
    RGfontstyleClick(doc);
}

} // namespace

const QStringList& ShadowDirections()
{
    // The setting CBfontshadow2 stores an index into this list: 0 is "上↑", 3 is "右下", 7 is "左上".
    // Moving an entry would change what an existing index means.
    static const QStringList directions{
        QStringLiteral("上↑"), QStringLiteral("右上"), QStringLiteral("右→"), QStringLiteral("右下"),
        QStringLiteral("下↓"), QStringLiteral("左下"), QStringLiteral("左←"), QStringLiteral("左上")};
    return directions;
}

void BfontClick(Document& doc)
{
    DocumentFont& font = doc.settings.Font;
    // A copy is needed, since font refers to the settings and its colour is overwritten below.
    const ColorValue before = font.Color;
    Dialogs::FontRequest request;
    request.name = font.Name;
    request.style = font.Style;
    request.color = font.Color;
    // The dialog gets a fixed size, and only style, colour and name are taken from its answer.
    request.size = 24;
    request.faces = doc.printer().fonts();
    std::sort(request.faces.begin(), request.faces.end(), fontNameLess);
    if (const std::optional<Dialogs::FontChoice> chosen = doc.dialogs().chooseFont(request)) {
        // Style and colour go in before takeFontName, so that its ApplyDocumentFont runs with all
        // three in place.
        font.Style = chosen->style;
        font.Color = chosen->color;
        takeFontName(doc, chosen->name);
        // The dialog's colour is drawn until an entry of Scolor is picked.
        if (font.Color != before) {
            doc.settings.Scolor = 0;
            doc.view().showSetting(QStringLiteral("Scolor"));
        }
    }
    RenderPreview(doc);
}

void LBfontClick(Document& doc, const QString& name)
{
    takeFontName(doc, name);
    repaintIf(doc, !lineSettingsOn(doc));
}

void CBfontChange(Document& doc, const QString& text)
{
    const QStringList fonts = doc.printer().fonts();
    // Typed text may be incomplete. An exact font name is taken; anything else falls back to the
    // default font if the printer has it.
    if (fonts.contains(text)) {
        takeFontName(doc, text);
    } else if (fonts.contains(DefaultFontName)) {
        takeFontName(doc, DefaultFontName);
    } else {
        // No such font on this printer: the box stays empty and the document
        // keeps its font.
        doc.view().showFontNameInList(QString());
        ApplyDocumentFont(doc);
    }
    RenderPreview(doc);
}

void FontStyleBoxClick(Document& doc, FontStyle style, bool ticked)
{
    setStyle(doc, style, ticked);
    repaintIf(doc, !lineSettingsOn(doc));
}

// Repaints even while per-line settings are on, which FontStyleBoxClick does not.
void FontStyleButtonClick(Document& doc, FontStyle style, bool down)
{
    setStyle(doc, style, down);
    RenderPreview(doc);
}

void ScolorChange(Document& doc)
{
    DocumentSettings& s = doc.settings;
    checkColorEntry(doc, s.Scolor, "Scolor");
    bool chosen = false;
    // The custom entry leaves Font.Color alone and keeps its colour in CustomFontColor. A
    // cancelled dialog changes neither, and the preview is then redrawn only if per-line settings
    // are off.
    if (s.Scolor == StandardColors::Custom) {
        const std::optional<ColorValue> color = ChooseColor(doc);
        if (color) {
            doc.CustomFontColor = *color;
            chosen = true;
        }
    } else {
        s.Font.Color = StandardColors::value(s.Scolor);
    }
    // One repaint for the list's change and the dialog's colour.
    repaintIf(doc, chosen || !lineSettingsOn(doc));
}

bool SBfontcolorsetClick(Document& doc)
{
    const std::optional<ColorValue> color = ChooseColor(doc);
    // Nothing has been changed yet, so cancelling leaves the list and the colours as they were.
    if (!color)
        return false;
    doc.CustomFontColor = *color;
    doc.settings.Scolor = StandardColors::Custom;
    doc.view().showSetting(QStringLiteral("Scolor"));
    RenderPreview(doc);
    return true;
}

void RGfontstyleClick(Document& doc)
{
    doc.view().syncIndicators();
    if (doc.settings.RGfontstyle == ShadowEffect)
        doc.view().focusControlOnPage(QStringLiteral("SEfont"), QStringLiteral("TS2"));
    repaintIf(doc, !lineSettingsOn(doc));
}

void SBfontshadowClick(Document& doc, bool down)
{
    setEffect(doc, down ? ShadowEffect : 0);
}

void SBfontoutlineClick(Document& doc, bool down)
{
    // Effect 2 is the outline. Releasing either effect button gives 0, no effect.
    setEffect(doc, down ? 2 : 0);
}

namespace {

// The shadow colour dialog; cancelled, the list goes back to the entry it
// showed when the dialog opened.
bool chooseShadowColor(Document& doc)
{
    // Called from CBfontshadow1Change, the setting is already Custom, so cancelling leaves it
    // there with the earlier CustomShadowColor.
    const int before = doc.settings.CBfontshadow1;
    const std::optional<ColorValue> color = ChooseColor(doc);
    if (color) {
        doc.CustomShadowColor = *color;
        doc.settings.CBfontshadow1 = StandardColors::Custom;
    } else {
        doc.settings.CBfontshadow1 = before;
    }
    doc.view().showSetting(QStringLiteral("CBfontshadow1"));
    return color.has_value();
}

} // namespace

bool SBfontshadowcolorClick(Document& doc)
{
    const bool chosen = chooseShadowColor(doc);
    // A colour picked while the shadow is off is stored without a repaint.
    repaintIf(doc, chosen && shadowOn(doc));
    return chosen;
}

void CBfontshadow1Change(Document& doc)
{
    checkColorEntry(doc, doc.settings.CBfontshadow1, "CBfontshadow1");
    if (doc.settings.CBfontshadow1 == StandardColors::Custom)
        chooseShadowColor(doc);
    repaintIf(doc, shadowOn(doc));
}

void CBfontshadow2Change(Document& doc, const QString& text)
{
    // "右上" gives 1. A text outside the list, such as a half-typed one, gives -1 and is replaced by
    // 3, and the control is then made to show "右下".
    const int index = static_cast<int>(ShadowDirections().indexOf(text));
    doc.settings.CBfontshadow2 = index < 0 ? DefaultDirection : index;
    if (index < 0)
        doc.view().showSetting(QStringLiteral("CBfontshadow2"));
    repaintIf(doc, shadowOn(doc));
}

void SEfontChange(Document& doc)
{
    repaintIf(doc, shadowOn(doc));
}

void SEfontoutlineChange(Document& doc)
{
    // This repaint depends on the per-line switch and not on the chosen effect, unlike that of
    // SEfontChange.
    repaintIf(doc, !lineSettingsOn(doc));
}
