#pragma once

#include "model/documentview.h"

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// A main window stand-in that answers the questions the core asks with
// settable figures and writes down every call, in order, as text: a bare name
// ("showTextPage") or the name with its arguments ("moveWindow(0,0)",
// "labelChanged(Lbai2,100%)"). It also keeps the latest state each call set.
class RecordingView : public DocumentView
{
public:
    // Answers.
    int panelWidth = 420;
    int dpi = 96;
    int selectionTopRow = 1;
    int caretLineAnswer = 0;
    int caretColumnAnswer = 0;
    TextEditor* editorAnswer = nullptr;

    // Every call, in order.
    QStringList calls;
    // Runs after a call has been written down, with its text: lets a test look
    // at the document at that moment, or act as the window would.
    std::function<void(const QString& call)> onCall;

    // The latest state the calls left.
    bool previewVisible = true;
    QSize previewSize;
    QPoint windowPosition{-1, -1};
    QRect geometry{0, 0, 640, 480};
    QMap<QString, QString> labels;
    QString statusFileName;
    QString selectedFontName;
    bool previewPanelVisible = true;
    QString editorStatus; // "lines|line:column|mode"
    // The text of the font name box CBfont.
    QString fontBoxText;

    // Number of calls of this name (with any arguments).
    int count(const QString& name) const;
    // Position of the first call of this name (or exact text) in calls, -1 if none.
    int indexOf(const QString& nameOrCall) const;
    // Forgets the calls (not the state).
    void clearCalls() { calls.clear(); }

    void setPreviewVisible(bool visible) override;
    void setPreviewSize(int width, int height) override;
    int previewPanelWidth() const override { return panelWidth; }
    int screenDpi() const override { return dpi; }
    void moveWindow(int left, int top) override;
    QRect windowGeometry() const override { return geometry; }
    void setWindowGeometry(const QRect& rect) override;
    void labelChanged(const QString& name, const QString& text) override;
    void statusFileNameChanged(const QString& text) override;
    void showTextPage() override;
    void syncIndicators() override;
    void selectFontName(const QString& name) override;
    void showFontNameInList(const QString& nameOrEmpty) override;
    void previewImageChanged() override;
    void syncFontControls() override;
    void syncLinePanel() override;
    void syncLineGrid() override;
    int lineGridSelectionTop() const override { return selectionTopRow; }
    void printRangeLimitsChanged() override;
    void haniCSwitchedOff() override;
    void settingChanged(const QString& control) override;
    void updateEditorStatus() override;
    int caretLine() const override { return caretLineAnswer; }
    int caretColumn() const override { return caretColumnAnswer; }
    TextEditor* editor() const override { return editorAnswer; }
    void textReplaced() override;
    void editorStatusChanged(const EditorStatus& status) override;
    void setPreviewPanelVisible(bool visible) override;
    void printRangeControlsEnabled(bool margins, bool size, bool point) override;
    void focusNextControl() override;
    void focusControlOnPage(const QString& control, const QString& page) override;
    void closeHelp() override;

protected:
    void record(const QString& call);
};
