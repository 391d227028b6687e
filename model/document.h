#pragma once

#include "model/colors.h"
#include "model/dialogs.h"
#include "model/documentsettings.h"
#include "model/editorstatus.h"
#include "model/linepanelstate.h"
#include "model/linetable.h"
#include "model/pagemetrics.h"
#include "model/tilesettings.h"
#include "platform/canvas.h"

#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

class Printer;
class DocumentView;

// The one document the program edits, with everything that lives as long as
// the main window: its settings, text and line table, the user-made colours,
// the flags, the results of the last layout, and the surfaces it is measured
// and drawn on. The printer, the view and the dialogs are the window's (or a
// test's) and outlive it.
class Document
{
public:
    Document(Printer& printer, DocumentView& view, Dialogs& dialogs);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Printer& printer() const { return m_printer; }
    DocumentView& view() const { return m_view; }
    Dialogs& dialogs() const { return m_dialogs; }

    DocumentSettings settings;
    LineTable lineTable;
    // What the line panel shows.
    LinePanelState linePanel;

    // The user-made colours of the five kinds of colour chooser.
    ColorValue CustomFontColor = 0;
    ColorValue CustomShadowColor = 0;
    ColorValue CustomPenColor = 0;
    ColorValue CustomBrushColor = 0;
    ColorValue CustomBackgroundColor = 0;
    // The colour dialog's 16 custom colour slots "ColorA" … "ColorP", as the
    // texts the dialog gives them: hexadecimal digits of a colour ("C0C0C0"),
    // "FFFFFFFF" for a slot held without a colour, at most 64 characters; or
    // nothing for a slot it does not hold (the dialog starts with none).
    static constexpr qsizetype ColorSlotLength = 64;
    std::array<std::optional<QString>, 16> customColorSlots;
    // The colour last chosen in the colour dialog, which it opens on.
    ColorValue colorDialogColor = 0;

    // How the sign is printed across several sheets, kept in the file's own section.
    TileSettings tiles;

    bool RepaintSuppressed = false;
    bool PrintCancelled = false;

    // File names the open and save dialogs start from, and the one in panel 1
    // of the status bar.
    QString openDialogFileName;
    QString saveDialogFileName;
    QString statusFileName;
    // How the save dialog was last set up; the close command shows it so.
    Dialogs::FileRequest saveDialogSetup;

    // The line commands' own store, apart from the system clipboard; no
    // reset touches it.
    QString LineClipboard;
    // The editor status bar as UpdateEditorStatus last filled it.
    EditorStatus editorStatus;

    // Texts of the window's labels that the core computes, by control name
    // ("Lbai2", "LhaniX", "Lpoint" …).
    QMap<QString, QString> labels;
    void setLabel(const QString& name, const QString& text);
    void setStatusFileName(const QString& text);

    // The results of the last ComputePrintArea.
    PageMetrics pageMetrics;
    PrintArea printArea;
    double PreviewRatio = 0.0;

    // The preview box's surface (the printer's is printer().canvas()).
    Canvas previewCanvas;
    // The preview box: its size in screen pixels as the last layout gave it,
    // and the sheet RenderPreview drew, which the window only shows. The image
    // holds previewPixelRatio × previewSize device pixels, so that a screen
    // with a higher pixel ratio gets a sharp sheet.
    QSize previewSize;
    double previewPixelRatio = 1.0;
    QImage previewImage;
    void setPreviewSize(int width, int height);

private:
    Printer& m_printer;
    DocumentView& m_view;
    Dialogs& m_dialogs;
};
