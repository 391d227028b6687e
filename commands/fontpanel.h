#pragma once

#include "platform/fontstyle.h"

#include <QString>

class Document;

// The handlers of the font page, the font box above the preview and the font
// tool buttons. The window has written the control's new value into the
// settings (by the settings table) before it calls one; each handler then
// does what the change implies and repaints by its rule. Controls it changes
// itself are shown again through the document's view.

// The font dialog (Bfont, SBfont, N17). Repaints, confirmed or not.
void BfontClick(Document& doc);
// A name clicked in LBfont.
void LBfontClick(Document& doc, const QString& name);
// The text of CBfont changed, typed or picked.
void CBfontChange(Document& doc, const QString& text);
// A style check box (CBfontbold and the three others) now ticked or not.
void FontStyleBoxClick(Document& doc, FontStyle style, bool ticked);
// A style tool button (SBfontbold and the three others) now down or up.
void FontStyleButtonClick(Document& doc, FontStyle style, bool down);

void ScolorChange(Document& doc);
// The "色" button beside Scolor; true when a colour was chosen.
bool SBfontcolorsetClick(Document& doc);
void RGfontstyleClick(Document& doc);
// The effect buttons, now down or up.
void SBfontshadowClick(Document& doc, bool down);
void SBfontoutlineClick(Document& doc, bool down);
// The "色" button beside CBfontshadow1; true when a colour was chosen.
bool SBfontshadowcolorClick(Document& doc);
void CBfontshadow1Change(Document& doc);
// The text of CBfontshadow2 changed, typed or picked.
void CBfontshadow2Change(Document& doc, const QString& text);
void SEfontChange(Document& doc);
void SEfontoutlineChange(Document& doc);

// The eight shadow directions "上↑" … "左上".
const QStringList& ShadowDirections();
