#include "commands/report.h"

#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "persist/laststate.h"
#include "persist/settingsfile.h"
#include "platform/desktopopener.h"

#include <QDir>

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
    // Whatever is there is opened. Without a viewer the desktop shows
    // nothing at all: the user is told where the report is instead.
    const QString path = ReportPath();
    if (!opener.openTextFile(path))
        doc.dialogs().message(Dialogs::Kind::Information,
                              QStringLiteral("設定レポートを表示するプログラムが見つかりません。\n"
                                             "レポートは次のファイルです：\n%1")
                                  .arg(QDir::toNativeSeparators(path)),
                              int(Dialogs::Button::Ok));
}
