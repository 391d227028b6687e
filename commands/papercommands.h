#pragma once

class Document;

// The paper commands: the printer setup (SBpaper, Bprinter, Lpaper,
// Mprinter, KS2, KS3) and the orientation toggle (SBorient).

// Reads the printer list afresh and opens the printer setup dialog on the
// current printer. After OK and after Cancel alike the preview is drawn for
// the printer and paper now current and the paper label follows it. True when
// the dialog was confirmed.
bool BprinterClick(Document& doc);
// Turns the sheet (landscape becomes portrait, anything else landscape) and
// repaints; the paper label stays as it is.
void SBorientClick(Document& doc);
