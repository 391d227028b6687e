#pragma once

class Document;

// Every setting to its reset value, the text and the line table emptied, and
// the main window in its starting state. Draws nothing.
void ResetDocument(Document& doc);
// Before a settings file is opened: the settings reset, the line table reset
// over the text still present, then the text emptied.
void ResetBeforeOpen(Document& doc);
// Before settings alone are read from a file: as before opening, but the
// text stays and the file name in the status bar is emptied.
void ResetBeforeSettingsRead(Document& doc);

// The labels of the two scales and the frame size (Lbai2, LbaiH, Lwakuset2)
// show the values now held.
void ShowScaleLabels(Document& doc);
