/*
 * Adapter between the core's DocumentView interface and MainWindow. Calls coming in either push a
 * change to the screen or read something back, such as the caret, the screen's resolution or the
 * window's geometry. The object keeps no copy of what is shown; it works on the window it was
 * built with.
 */
#pragma once

#include "model/documentview.h"

class MainWindow;

// The document's view of the main window: what the core shows goes to the
// window's controls.
class WindowView : public DocumentView
{
public:
    explicit WindowView(MainWindow& window);

    void setPreviewVisible(bool visible) override;
    void setPreviewSize(int width, int height) override;
    int previewPanelWidth() const override;
    int screenDpi() const override;
    void moveWindow(int left, int top) override;
    void labelChanged(const QString& name, const QString& text) override;
    void statusFileNameChanged(const QString& text) override;
    void showTextPage() override;
    void syncIndicators() override;
    void selectFontName(const QString& name) override;
    void showFontNameInList(const QString& nameOrEmpty) override;
    void layOutLineGrid() override;
    void syncLinePanel() override;
    int lineGridSelectionTop() const override;
    void updateEditorStatus() override;
    void previewImageChanged() override;
    int caretLine() const override;
    int caretColumn() const override;
    QRect windowGeometry() const override;
    void setWindowGeometry(const QRect& geometry) override;
    TextEditor* editor() const override;
    void textReplaced() override;
    void editorStatusChanged(const EditorStatus& status) override;
    void setPreviewPanelVisible(bool visible) override;
    void focusNextControl() override;
    void closeHelp() override;
    void showSetting(const QString& control) override;
    void syncFontControls() override;
    void focusControlOnPage(const QString& control, const QString& page) override;
    void printRangeLimitsChanged() override;
    void printRangeControlsEnabled(bool margins, bool size, bool point) override;
    void haniCSwitchedOff() override;
    void settingChanged(const QString& control) override;

private:
    // Not owned, and it must outlive this view. Retries handed to whenControlBuilt capture this
    // view's address too, so the view must still exist when they run.
    MainWindow& m_window;
};
