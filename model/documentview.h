#pragma once

#include <QRect>
#include <QString>

class TextEditor;
struct EditorStatus;

// What the core asks of the main window while it changes the document: the
// parts of the window that are not settings themselves (the preview box, the
// window's place, the status bar, the tab pages, the font lists, the panels
// that show the settings). The window implements it; the tests record it.
// Every call shows; none writes a setting back.
class DocumentView
{
public:
    virtual ~DocumentView() = default;

    // The preview box PaintBox1.
    virtual void setPreviewVisible(bool /*visible*/) { }
    // Whether a repaint draws the sheet into the preview image. Without a
    // window it only lays out the print area, unless the image is wanted.
    virtual bool drawsPreview() const { return true; }
    virtual void setPreviewSize(int /*width*/, int /*height*/) { }
    // Width of PanelL2, the panel that holds the preview box.
    virtual int previewPanelWidth() const { return 420; }
    // The screen's pixels per inch, as the main window uses it.
    virtual int screenDpi() const { return 96; }

    // The main window's place and size.
    virtual void moveWindow(int /*left*/, int /*top*/) { }
    // The main window's position and size in screen pixels, as the settings
    // files keep them.
    virtual QRect windowGeometry() const { return QRect(0, 0, 640, 480); }
    virtual void setWindowGeometry(const QRect& /*geometry*/) { }

    // A label of the window took a new text (its name, for example "Lbai2").
    virtual void labelChanged(const QString& /*name*/, const QString& /*text*/) { }
    // Panel 1 of StatusBar1 (the file name) took a new text.
    virtual void statusFileNameChanged(const QString& /*text*/) { }
    // Bring the tab page TS1 ("テキスト") to the front.
    virtual void showTextPage() { }
    // The tool buttons and menu checks that mirror settings (SBsize0, SBcenter,
    // Mmode0 …) should show the settings again.
    virtual void syncIndicators() { }
    // The control of a settings-table row (by its name, "SEfont") shows the
    // setting's value and range again. Every page sync goes through it.
    virtual void showSetting(const QString& /*control*/) { }
    // The core changed this setting itself, as a user's change would have:
    // the window shows it and runs what a change of that control runs.
    virtual void settingChanged(const QString& control) { showSetting(control); }
    // The font lists CBfont, LBfont and the field Efont show this name.
    virtual void selectFontName(const QString& /*name*/) { }
    // The font name box CBfont shows this entry of its list; an empty name
    // leaves the box without a text (the document font is not in the list).
    virtual void showFontNameInList(const QString& /*nameOrEmpty*/) { }
    // The preview box should show doc.previewImage again.
    virtual void previewImageChanged() { }
    // SyncFontControls: the font panel shows the document font.
    virtual void syncFontControls() { }
    // The line panel shows the document's values (after ResetLineTable) or the
    // grid follows the line table (after SyncLineGrid, ClearLineTable).
    virtual void syncLinePanel() { }
    virtual void syncLineGrid() { }
    // The line grid's columns take their widths from their sample texts again
    // (after ClearLineTable), undoing what the user dragged.
    virtual void layOutLineGrid() { }
    // The top row (from 1) of the line grid's selection; 1 without a selection.
    virtual int lineGridSelectionTop() const { return 1; }
    // The margin and size boxes took new limits or values.
    virtual void printRangeLimitsChanged() { }
    // haniC was switched off by the layout: the print range panel reacts as to a click.
    virtual void haniCSwitchedOff() { }
    // The editor status bar (line count, line:column, mode) should be refreshed.
    virtual void updateEditorStatus() { }
    // Caret position in the editor, 0-based line and column, for the status bar.
    virtual int caretLine() const { return 0; }
    virtual int caretColumn() const { return 0; }

    // The editor Memo1; without one the editor commands do nothing and the
    // status takes the caret from caretLine() and caretColumn().
    virtual TextEditor* editor() const { return nullptr; }
    // The core replaced the text (the document's Memo1): the editor shows
    // EditorText of the lines. The core itself runs what follows a change of
    // the text, so the window must not run Memo1Change for this one.
    virtual void textReplaced() { }
    // UpdateEditorStatus: the three panels of the editor status bar memoline.
    virtual void editorStatusChanged(const EditorStatus& /*status*/) { }
    // The panel PanelL2 that holds the preview box.
    virtual void setPreviewPanelVisible(bool /*visible*/) { }
    // ApplyPrintRangeMode: which controls of the print range page are enabled
    // (the margin boxes, the size boxes with haniC, the point box and labels).
    virtual void printRangeControlsEnabled(bool /*margins*/, bool /*size*/, bool /*point*/) { }
    // The keyboard focus goes to this control when the tab page of that name
    // is the one in front (RGfontstyle's shadow choice sends it to SEfont).
    virtual void focusControlOnPage(const QString& /*control*/, const QString& /*page*/) { }
    // After the current event, the focus moves on to the next control.
    virtual void focusNextControl() { }
    // The help window, when the program opened one, closes.
    virtual void closeHelp() { }
};
