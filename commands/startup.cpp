#include "commands/startup.h"

#include "commands/printrangemode.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "render/preview.h"

#include <QFileInfo>

#include "persist/laststate.h"
#include "persist/settingsfile.h"

void FormCreate(Document& doc, const QString& commandLineFile)
{
    doc.dialogs().setBusy(true);
    const QString lastState = LastStatePath();

    ResetDocument(doc);
    doc.view().textReplaced();
    const QString file = commandLineFile.isEmpty() ? lastState : commandLineFile;
    if (!LoadSettingsFile(doc, file, LoadMode::FullState))
        ResetDocument(doc);
    doc.view().textReplaced();

    ApplyPrintRangeMode(doc);
    doc.dialogs().setBusy(false);
    doc.setStatusFileName(QFileInfo(doc.saveDialogFileName).fileName());
    doc.RepaintSuppressed = false;
    RenderPreview(doc);
}

bool FormCloseQuery(Document& doc)
{
    SaveSettingsFile(doc, LastStatePath());
    doc.view().closeHelp();
    return true;
}
