/*
 * Creates, opens, saves, closes and clears the document, imports and exports its text, and takes
 * in dropped files. Settings files go through LoadSettingsFile and SaveSettingsFile, plain text
 * through ReadTextFile and WriteTextFile, and the editor is brought into line once the text has
 * been replaced. The commands share two remembered names in Document, one for saving and one for
 * opening; a command whose file must not become the document's own puts the old name back.
 * MopenClick and MmvfreadClick first write the present state to the file at LastStatePath, from
 * which a failed read is undone.
 */
#include "commands/filecommands.h"

#include "commands/editorcommands.h"
#include "commands/printrangemode.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documentview.h"
#include "model/editorstatus.h"
#include "model/filename.h"
#include "model/paperlabel.h"
#include "model/resets.h"
#include "model/texteditor.h"
#include "persist/textfile.h"
#include "render/preview.h"

#include <QFileInfo>

#include "persist/laststate.h"
#include "persist/settingsfile.h"

namespace {

using Button = Dialogs::Button;
using Kind = Dialogs::Kind;

const QString kDeleteText = QStringLiteral("全文削除します");
const QString kDeleteAllText = QStringLiteral("全文削除してもよろしいですか？");
const QString kSaveToFile = QStringLiteral("ファイルに保存しますか");
const QString kOpenFailed = QStringLiteral("ファイルを開けませんでした！");
const QString kReadFailed = QStringLiteral("ファイルを読み込めませんでした！");
const QString kSaveFailed = QStringLiteral("ファイルを保存できませんでした！");

// The values are the 1-based positions of the entries in FileDialogFilter: 1 is *.mvf and 2 is
// *.txt. Reordering that string means renumbering here.
enum FilterEntry
{
    SettingsFiles = 1,
    TextFiles = 2,
};

Dialogs::FileRequest fileRequest(const QString& title, FilterEntry entry, const QString& suffix,
                                 const QString& fileName)
{
    Dialogs::FileRequest request;
    request.title = title;
    request.filter = FileDialogFilter();
    request.filterIndex = entry;
    request.defaultSuffix = suffix;
    request.fileName = fileName;
    return request;
}

QString namePart(const QString& path)
{
    return FileNamePart(path);
}

// Closing the box without an answer counts as No, since only Button::Yes gives true. McloseClick
// has to tell the two apart and therefore calls message() itself.
bool askYesNo(Document& doc, const QString& text)
{
    return doc.dialogs().message(Kind::Warning, text, Button::Yes | Button::No) == Button::Yes;
}

void showError(Document& doc, const QString& text)
{
    doc.dialogs().message(Kind::Error, text, static_cast<int>(Button::Ok));
}

// The text was replaced by a reset or a read: the editor follows.
void textReplacedByCore(Document& doc)
{
    doc.view().textReplaced();
}

// A read ends the wait cursor with its repaint; the editor still has to
// take in the text read, which for a long text takes a while.
void showTextRead(Document& doc)
{
    doc.dialogs().setBusy(true);
    textReplacedByCore(doc);
}

void caretToStart(Document& doc)
{
    // The view can be without an editor; the move is then skipped.
    if (TextEditor* editor = doc.view().editor())
        editor->setSelection(0, 0);
}

// Reads a text file into the editor; the settings stay. A file that cannot
// be read leaves the text as it was and says so, naming the file.
void readTextIntoEditor(Document& doc, const QString& path)
{
    QString error;
    const std::optional<QStringList> lines = ReadTextFile(path, &error);
    if (!lines) {
        showError(doc, QStringLiteral("%1 を開けません。\n%2").arg(path, error));
        return;
    }
    // Going through SetDocumentText makes Memo1Change run, so the document's lines and the status
    // follow the new text.
    SetDocumentText(doc, *lines);
}

// Steps of Save once the document file name is known.
void saveToDocumentFile(Document& doc)
{
    doc.dialogs().setBusy(true);
    // The open name and the status move to the new file only after a successful write. For
    // "/docs/a.mvf" both become "a.mvf", while saveDialogFileName keeps the whole path for the
    // next save.
    if (SaveSettingsFile(doc, doc.saveDialogFileName)) {
        doc.openDialogFileName = namePart(doc.saveDialogFileName);
        doc.setStatusFileName(namePart(doc.saveDialogFileName));
    } else {
        showError(doc, kSaveFailed);
    }
    doc.dialogs().setBusy(false);
}

} // namespace

QString FileDialogFilter()
{
    return QStringLiteral("書式ﾌｧｲﾙ(*.mvf);;ﾃｷｽﾄ(*.txt);;すべて (*)");
}

void MnewClick(Document& doc)
{
    doc.RepaintSuppressed = true;
    // An empty document is reset without a question. Answering No changes nothing, but the flag
    // set above still has to be cleared before returning.
    if (!doc.settings.Memo1.isEmpty() && !askYesNo(doc, kDeleteText)) {
        doc.RepaintSuppressed = false;
        return;
    }
    doc.view().setPreviewPanelVisible(false);
    ResetDocument(doc);
    textReplacedByCore(doc);

    UpdateEditorStatus(doc);
    doc.setStatusFileName(QString());
    // With the save name empty, the next MsaveClick asks for a file instead of writing over the
    // former one.
    doc.saveDialogFileName.clear();
    doc.openDialogFileName.clear();

    // Everything derived from the settings is worked out again from the reset values while the
    // panel is hidden and repaints are suppressed, so no half-updated state needs drawing.
    UpdatePaperLabel(doc);
    ApplyDocumentFont(doc);
    UpdateMarginLimits(doc);
    UpdateSizeLimits(doc);
    ComputePrintArea(doc);
    ApplyPrintRangeMode(doc);
    doc.view().showTextPage();

    // The flag is cleared before the repaint that shows the finished result.
    doc.RepaintSuppressed = false;
    doc.view().setPreviewPanelVisible(true);
    RenderPreview(doc);
}

void MopenClick(Document& doc)
{
    doc.RepaintSuppressed = true;
    const QString lastState = LastStatePath();
    // Written before anything changes, because a failed read is recovered from this copy.
    SaveSettingsFile(doc, lastState);

    const QString remembered = doc.openDialogFileName;
    if (!doc.settings.Memo1.isEmpty() && !askYesNo(doc, kDeleteText)) {
        doc.RepaintSuppressed = false;
        return;
    }

    if (!doc.openDialogFileName.isEmpty())
        doc.openDialogFileName = namePart(doc.openDialogFileName);
    doc.dialogs().setBusy(true);
    const QString file = doc.dialogs().openFileName(fileRequest(
        QStringLiteral("ファイルを開く"), SettingsFiles, QStringLiteral("mvf"), doc.openDialogFileName));

    if (!file.isEmpty()) {
        doc.view().setPreviewPanelVisible(false);
        // The reset waits until a file has been picked, so cancelling the dialog keeps the
        // document. From here on the old text has to come from the last-state file.
        ResetBeforeOpen(doc);
        textReplacedByCore(doc);
        if (!LoadSettingsFile(doc, file, LoadMode::OpenDocument)) {
            showError(doc, kOpenFailed);
            doc.openDialogFileName = namePart(remembered);
            // The state written above brings the document back as it was.
            LoadSettingsFile(doc, lastState, LoadMode::OpenDocument);
        }
        // Reached after success and failure alike: the editor takes whichever text the document
        // ended up with, the new or the restored one.
        showTextRead(doc);
        doc.view().setPreviewPanelVisible(true);
    }

    doc.setStatusFileName(namePart(doc.openDialogFileName));
    doc.view().showTextPage();
    doc.dialogs().setBusy(false);
    doc.RepaintSuppressed = false;
    RenderPreview(doc);
}

void McloseClick(Document& doc)
{
    const Button answer = doc.dialogs().message(Kind::Warning, kSaveToFile, Button::Yes | Button::No);
    if (answer != Button::Yes && answer != Button::No)
        return; // the box was closed without an answer: nothing is lost

    if (answer == Button::Yes) {
        if (doc.saveDialogFileName.isEmpty()) {
            // What is written is a settings file: the dialog is set up for
            // one, whatever it was last used for (a text export would give a
            // settings file a ".txt" name).
            doc.saveDialogSetup = fileRequest(QStringLiteral("ファイルの保存"), SettingsFiles,
                                              QStringLiteral("mvf"), doc.saveDialogFileName);
            doc.saveDialogFileName = doc.dialogs().saveFileName(doc.saveDialogSetup);
            // The user asked to keep the text: cancelling the dialog that
            // would keep it closes nothing.
            if (doc.saveDialogFileName.isEmpty())
                return;
        }
        if (!doc.saveDialogFileName.isEmpty()) {
            doc.dialogs().setBusy(true);
            const bool saved = SaveSettingsFile(doc, doc.saveDialogFileName);
            doc.dialogs().setBusy(false);
            // A failed write ends the command here, before the text is cleared, so the user can
            // try again with another file.
            if (!saved) {
                showError(doc, kSaveFailed);
                caretToStart(doc);
                return;
            }
        }
    }

    // Reached on No, or on Yes after a successful write. Every other outcome has returned above
    // with the text intact.
    doc.settings.Memo1.clear();
    ResetDocument(doc);
    textReplacedByCore(doc);
    RenderPreview(doc);
}

void MsaveClick(Document& doc)
{
    const QString& name = doc.saveDialogFileName;
    // Only a name with a slash is taken as a location to write to directly. A bare "a.mvf" goes to
    // MsaveasClick, which suggests it in the dialog; "/docs/a.mvf" is written without asking.
    if (name.isEmpty() || !name.contains(QLatin1Char('/'))) {
        MsaveasClick(doc);
        return;
    }
    saveToDocumentFile(doc);
}

void MsaveasClick(Document& doc)
{
    // The last part of the save name is preferred, then that of the open name. With no save name
    // and the open name "a.mvf", the dialog therefore suggests "a.mvf".
    const QString suggested = !namePart(doc.saveDialogFileName).isEmpty() ? namePart(doc.saveDialogFileName)
                                                                          : namePart(doc.openDialogFileName);
    doc.saveDialogSetup
        = fileRequest(QStringLiteral("ファイルの保存"), SettingsFiles, QStringLiteral("mvf"), suggested);
    const QString file = doc.dialogs().saveFileName(doc.saveDialogSetup);
    if (file.isEmpty())
        return;
    // Taken over only once the dialog was confirmed, so cancelling keeps the former document file.
    doc.saveDialogFileName = file;
    saveToDocumentFile(doc);
}

void MmvfreadClick(Document& doc)
{
    const QString lastState = LastStatePath();
    SaveSettingsFile(doc, lastState);

    const QString remembered = doc.openDialogFileName;
    // The dialog starts without a name. The earlier one is put back below, because a file read
    // only for its settings does not become the document.
    doc.openDialogFileName.clear();
    doc.dialogs().setBusy(true);
    const QString file = doc.dialogs().openFileName(
        fileRequest(QStringLiteral("書式のみ読み込み"), SettingsFiles, QStringLiteral("mvf"), QString()));

    if (!file.isEmpty()) {
        ResetBeforeSettingsRead(doc);
        if (!LoadSettingsFile(doc, file, LoadMode::SettingsOnly)) {
            showError(doc, kReadFailed);
            // ResetBeforeSettingsRead has already run, so the last state is loaded in OpenDocument
            // mode rather than SettingsOnly, and the editor is refreshed after it. A successful
            // read keeps the text and needs no such refresh.
            LoadSettingsFile(doc, lastState, LoadMode::OpenDocument);
            showTextRead(doc);
        }
    }

    doc.openDialogFileName = namePart(remembered);
    doc.dialogs().setBusy(false);
    RenderPreview(doc);
}

void MTopenClick(Document& doc)
{
    doc.RepaintSuppressed = true;
    if (!doc.settings.Memo1.isEmpty() && !askYesNo(doc, kDeleteText)) {
        doc.RepaintSuppressed = false;
        return;
    }

    // Only the text is replaced: no reset runs, and the open name returns afterwards, so the
    // imported file does not become the document. If the read fails, readTextIntoEditor reports it
    // and the old text stays.
    const QString remembered = doc.openDialogFileName;
    doc.openDialogFileName.clear();
    doc.dialogs().setBusy(true);
    const QString file = doc.dialogs().openFileName(fileRequest(QStringLiteral("テキストファイルの読み込み"),
                                                                TextFiles, QStringLiteral("txt"), QString()));
    if (!file.isEmpty())
        readTextIntoEditor(doc, file);

    doc.openDialogFileName = namePart(remembered);
    doc.dialogs().setBusy(false);
    doc.RepaintSuppressed = false;
    RenderPreview(doc);
}

void MTsaveClick(Document& doc)
{
    // The save name is emptied for the export and restored at the end, whatever the outcome.
    // Without the restore the next MsaveClick would find no name and ask for one, although the
    // document already has its file.
    const QString remembered = doc.saveDialogFileName;
    doc.saveDialogFileName.clear();
    doc.saveDialogSetup
        = fileRequest(QStringLiteral("テキストファイルの保存"), TextFiles, QStringLiteral("txt"), QString());
    doc.dialogs().setBusy(true);
    const QString file = doc.dialogs().saveFileName(doc.saveDialogSetup);
    if (!file.isEmpty()) {
        QString error;
        if (!WriteTextFile(file, doc.settings.Memo1, &error)) {
            caretToStart(doc);
            showError(doc, QStringLiteral("%1 を作成できません。\n%2").arg(file, error));
        }
    }
    doc.dialogs().setBusy(false);
    doc.saveDialogFileName = remembered;
}

void MdeleteallClick(Document& doc)
{
    doc.RepaintSuppressed = true;
    // The question comes even when the text is already empty, unlike in MnewClick and the open
    // commands.
    if (!askYesNo(doc, kDeleteAllText)) {
        doc.RepaintSuppressed = false;
        return;
    }
    SetDocumentText(doc, {});
    // Set before the names are cleared, so the status bar keeps the name of the opened file. The
    // empty save name then makes the next MsaveClick ask where to write.
    doc.setStatusFileName(namePart(doc.openDialogFileName));
    doc.saveDialogFileName.clear();
    doc.openDialogFileName.clear();

    UpdateEditorStatus(doc);
    doc.RepaintSuppressed = false;
    RenderPreview(doc);
}

void WMDropFiles(Document& doc, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // Unlike MopenClick and MTopenClick, a drop replaces the current text without asking first.
    const QString& path = paths.first();
    doc.dialogs().setBusy(true);
    if (path.endsWith(QStringLiteral(".mvf"), Qt::CaseSensitive)) {
        // Read over the current document, window state and file names included.
        LoadSettingsFile(doc, path, LoadMode::FullState);
        showTextRead(doc);
    } else {
        readTextIntoEditor(doc, path);
    }
    doc.dialogs().setBusy(false);
}
