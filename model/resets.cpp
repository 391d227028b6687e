#include "model/resets.h"

#include "model/document.h"
#include "model/documentview.h"
#include "model/linegrid.h"
#include "model/rounding.h"
#include "platform/printer.h"

namespace {

// The document font, and the sheet turned to landscape.
void resetFont(Document& doc)
{
    DocumentFont& font = doc.settings.Font;
    font.Name = QStringLiteral("@ＭＳ ゴシック");
    font.Style = {};
    font.Color = 0;
    doc.printer().setOrientation(QPageLayout::Landscape);
}

void showFontName(Document& doc)
{
    doc.view().selectFontName(doc.settings.Font.Name);
}

void resetStyle(Document& doc)
{
    DocumentSettings& s = doc.settings;
    s.RGSIZE = 0;
    s.RGSET = 1;
    s.displayMode = DisplayMode::Real;
    doc.view().syncIndicators();
}

void resetScales(Document& doc)
{
    DocumentSettings& s = doc.settings;
    s.cbai.setPosition(s.cbai.maxValue);
    s.cbaiH.setPosition(s.cbaiH.minValue);
}

void resetColors(Document& doc)
{
    DocumentSettings& s = doc.settings;
    s.Scolor = 0;
    s.BGstyle = 0;
    s.BGcolor = 0;
    // The shadow's user-made colour is kept on purpose.
    doc.CustomFontColor = 0;
    doc.CustomPenColor = 0;
    doc.CustomBrushColor = 0;
    doc.CustomBackgroundColor = 0;
}

void resetFrame(Document& doc)
{
    DocumentSettings& s = doc.settings;
    s.Penline = false;
    s.waku = 0;
    s.penstyle = 0;
    s.pencolor = 0;
    s.penwidth.setValue(1);
    s.wakuset.setPosition(s.wakuset.maxValue);
    s.Penbrush = false;
    s.brushstyle = 0;
    s.brushcolor = 0;
    s.BG = false;
    s.hani = 0;
    s.haniC = false;
}

QString percent(double value)
{
    return QStringLiteral("%1%").arg(roundHalfEven(value));
}

void showScaleLabels(Document& doc)
{
    DocumentSettings& s = doc.settings;
    if (s.cbai.maxValue < 1)
        s.cbai.maxValue = 100;
    doc.setLabel(QStringLiteral("Lbai2"), percent(double(s.cbai.position) / s.cbai.maxValue * 100));
    const double m = s.cbaiH.maxValue;
    doc.setLabel(QStringLiteral("LbaiH"), percent((m - s.cbaiH.position) / m * 100));
    if (s.wakuset.maxValue < 1)
        s.wakuset.maxValue = 100;
    doc.setLabel(QStringLiteral("Lwakuset2"), percent(double(s.wakuset.position) / s.wakuset.maxValue * 100));
}

void resetShadow(Document& doc)
{
    DocumentSettings& s = doc.settings;
    s.SEfont.setValue(2);
    s.CBfontshadow1 = 7;
    s.CBfontshadow2 = 3;
}

// What the resets before a file read share: the settings as after a
// document reset, the line table over the text still there. Reading the
// settings alone keeps the text.
void resetForRead(Document& doc, bool settingsOnly)
{
    DocumentSettings& s = doc.settings;
    DocumentView& view = doc.view();
    doc.RepaintSuppressed = true;

    resetFont(doc);
    showFontName(doc);
    if (settingsOnly)
        doc.setStatusFileName(QString());
    resetStyle(doc);
    resetScales(doc);
    resetColors(doc);
    resetFrame(doc);
    showScaleLabels(doc);
    view.updateEditorStatus();

    s.Font.Style = {};
    resetShadow(doc);
    s.RGfontstyle = 0;
    s.CBlinefont = false;
    view.syncFontControls();
    view.syncIndicators();

    ResetLineTable(doc);
    if (!settingsOnly)
        s.Memo1.clear();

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
    doc.openDialogFileName.clear();
    doc.saveDialogFileName.clear();

    resetFont(doc);
    showFontName(doc);
    doc.setStatusFileName(QString());
    resetStyle(doc);
    resetScales(doc);
    resetColors(doc);
    resetFrame(doc);
    showScaleLabels(doc);

    view.updateEditorStatus();
    view.showTextPage();

    ClearLineTable(doc);
    s.Font.Style = {}; // the document style boxes
    s.CBlinefont = false;
    view.syncFontControls();

    doc.setLabel(QStringLiteral("Lpoint"), QString());
    doc.setLabel(QStringLiteral("LpointH"), QString());

    resetShadow(doc);
    s.SEpoint.setValue(100);
    s.RGfontstyle = 0;
    view.syncIndicators();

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
    showScaleLabels(doc);
}
