#include "commands/report.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "persist/laststate.h"
#include "persist/settingsfile.h"
#include "platform/desktopopener.h"

void MmivroMakeClick(Document& doc)
{
    doc.dialogs().setBusy(true);
    ApplyDocumentFont(doc);
    // A report that cannot be written shows nothing.
    SaveSettingsFile(doc, ReportPath());
    doc.dialogs().setBusy(false);
}

void MmivroShowClick(Document& doc, DesktopOpener& opener)
{
    MmivroMakeClick(doc);
    // Whatever is there is opened; a viewer that cannot start shows nothing.
    opener.openTextFile(ReportPath());
}
