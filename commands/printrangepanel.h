#pragma once

class Document;

// The handlers of the page "印刷範囲". As with the other pages, the window has
// written the control's new value into the settings before it calls one.

// A new choice in hani: the mode's controls, the point labels, a repaint.
void haniClick(Document& doc);
// haniC ticked or not: repaints in the size mode only.
void haniCClick(Document& doc);
// A key pressed in a margin box (haniYKeyDown) or a size box (haniwKeyDown),
// as a Qt::Key. Enter repaints and moves on to the next control, and is
// consumed (true); every other key passes (false).
bool haniYKeyDown(Document& doc, int key);
bool haniwKeyDown(Document& doc, int key);
// Every change of SEpoint: the height of the chosen size, the reference
// size, a repaint.
void SEpointChange(Document& doc);
