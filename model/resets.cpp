/*
 * Puts the document and the window back to their starting values, fully for a new document or more
 * lightly before a file is read. Both ways change the settings through ResetSettingRows first and
 * let the controls show them through ShowSettingRows near the end. The lighter way leaves the
 * tiles and the dialogs' file names alone.
 */
#include "model/resets.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/linegrid.h"
#include "model/rounding.h"
#include "model/settingstable.h"
#include "platform/printer.h"

namespace {

// The sheet turned to landscape, the font lists showing the reset font.
void resetOrientation(Document& doc)
{
    doc.printer().setOrientation(QPageLayout::Landscape);
}

void showFontName(Document& doc)
{
    doc.view().selectFontName(doc.settings.Font.Name);
}

QString percent(double value)
{
    return QStringLiteral("%1%").arg(roundHalfEven(value));
}

void showScaleLabels(Document& doc)
{
    DocumentSettings& s = doc.settings;
    // Keeps the division below valid; the new maximum is stored in the setting, not just used for
    // the label.
    if (s.cbai.maxValue < 1)
        s.cbai.maxValue = 100;
    doc.setLabel(QStringLiteral("Lbai2"), percent(double(s.cbai.position) / s.cbai.maxValue * 100));
    // This scale runs backwards: with a maximum of 100, position 30 shows 70%.
    const double m = s.cbaiH.maxValue;
    doc.setLabel(QStringLiteral("LbaiH"), percent((m - s.cbaiH.position) / m * 100));
    if (s.wakuset.maxValue < 1)
        s.wakuset.maxValue = 100;
    doc.setLabel(QStringLiteral("Lwakuset2"), percent(double(s.wakuset.position) / s.wakuset.maxValue * 100));
}

// What the resets before a file read share: the settings as after a
// document reset, the line table over the text still there. Reading the
// settings alone keeps the text.
void resetForRead(Document& doc, bool settingsOnly)
{
    DocumentSettings& s = doc.settings;
    DocumentView& view = doc.view();
    doc.RepaintSuppressed = true;

    // false spares the rows that are reset only for a new document, such as SEpoint.
    ResetSettingRows(doc, false);
    resetOrientation(doc);
    showFontName(doc);
    if (settingsOnly)
        doc.setStatusFileName(QString());
    view.syncIndicators();
    showScaleLabels(doc);
    view.updateEditorStatus();
    view.syncFontControls();
    view.syncIndicators();

    // Must run before the text is cleared, as the number of rows it resets comes from Memo1;
    // afterwards it would reach row 1 only.
    ResetLineTable(doc);
    if (!settingsOnly)
        s.Memo1.clear();
    ShowSettingRows(doc);

    doc.RepaintSuppressed = false;
}

} // namespace

void ResetDocument(Document& doc)
{
    DocumentSettings& s = doc.settings;
    DocumentView& view = doc.view();

    doc.RepaintSuppressed = false;
    view.setPreviewVisible(false);

    view.moveWindow(0, 0);

    s.Memo1.clear();
    // The tiles and the dialog names have no row in the settings table, so they are reset by hand.
    doc.tiles = TileSettings{};
    doc.openDialogFileName.clear();
    doc.saveDialogFileName.clear();

    ResetSettingRows(doc, true);
    resetOrientation(doc);
    showFontName(doc);
    doc.setStatusFileName(QString());
    view.syncIndicators();
    showScaleLabels(doc);

    view.updateEditorStatus();
    view.showTextPage();

    ClearLineTable(doc);
    view.syncFontControls();

    doc.setLabel(QStringLiteral("Lpoint"), QString());
    doc.setLabel(QStringLiteral("LpointH"), QString());

    view.syncIndicators();
    ShowSettingRows(doc);

    view.setPreviewVisible(true);
    doc.RepaintSuppressed = false;
}

void ResetBeforeOpen(Document& doc)
{
    resetForRead(doc, false);
}

void ResetBeforeSettingsRead(Document& doc)
{
    resetForRead(doc, true);
}

void ShowScaleLabels(Document& doc)
{
    // This can change a setting too, as a maximum below 1 becomes 100.
    showScaleLabels(doc);
}
