#pragma once

class Document;

// The handlers of the pages "スタイル" and "囲み枠･背景" and of the tool
// buttons that mirror the size mode and the alignment. As with the font
// page, the window has written the control's new value into the settings
// before it calls one.

void RGSIZEClick(Document& doc);
void RGSETClick(Document& doc);
// SBsize0 / SBsize1 (value 0 or 1) and SBleft / SBcenter / SBright (0 to 2):
// a press on the button already down changes nothing and draws nothing.
void SizeButtonClick(Document& doc, int value);
void AlignButtonClick(Document& doc, int value);
void cbaiChange(Document& doc);
void cbaiHChange(Document& doc);
void wakusetChange(Document& doc);

void PenlineClick(Document& doc);
void PenbrushClick(Document& doc);
void BGClick(Document& doc);

// The list handlers; each first makes its list show one of its entries.
void wakuChange(Document& doc);
void penstyleChange(Document& doc);
void pencolorChange(Document& doc);
void brushstyleChange(Document& doc);
void brushcolorChange(Document& doc);
// A change of BGcolor or of BGstyle.
void BGcolorChange(Document& doc);
void penwidthChange(Document& doc);

// The "色" buttons of the frame line, the fill and the background; true when
// a colour was chosen.
bool SBwakucolorsetClick(Document& doc);
bool SBbrushcolorsetClick(Document& doc);
bool SBbgcolorsetClick(Document& doc);
