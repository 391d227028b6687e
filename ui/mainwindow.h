#pragma once

#include "render/printjob.h"
#include "ui/helpwindow.h"
#include "ui/printprogress.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class Dialogs;
class Document;
class MemoEditor;
struct EditorStatus;
class HintTracker;
class LineGrid;
class Printer;
class PreviewBox;
class QAbstractButton;
class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class StatusPanels;
class WindowView;
struct MenuEntry;
struct ToolButtonEntry;

// The main window TForm1: tool bar, preview, the six settings pages, the big
// buttons, menus and status bars. It owns the document and shows it; the
// commands that change the document are the core's, run from here.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // dialogs: the questions and messages; nullptr uses the window's own dialogs.
    explicit MainWindow(Printer& printer, Dialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return *m_doc; }
    Dialogs& dialogs() { return *m_dialogs; }

    // Controls by name.
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QToolButton* toolButton(const QString& name) const { return m_toolButtons.value(name); }
    // The command names bound to a handler, and those listed as not connected yet.
    const QStringList& boundCommands() const { return m_boundCommands; }
    const QStringList& unconnectedCommands() const { return m_unconnectedCommands; }
    StatusPanels* statusBar1() const { return m_statusBar1; }
    StatusPanels* memoline() const { return m_memoline; }
    QPlainTextEdit* memo() const { return m_memo; }
    PreviewBox* previewBox() const { return m_preview; }
    QTabWidget* pageControl() const { return m_pc; }
    // The settings pages but the editor's are built when first shown: their
    // controls, bindings and the document's values on them. These build one
    // page, or every page, now (nothing for a page built already).
    void buildPage(QWidget* page);
    void buildAllPages();
    bool isPageBuilt(const QWidget* page) const { return !m_unbuiltPages.contains(page); }
    // What a control of a page not built yet would show (its text, its
    // choice, whether it is on): done when its page is built, the latest
    // call for each control and aspect.
    void whenControlBuilt(const QString& control, const char* aspect, std::function<void()> show);
    // A control of the window by its name, as findChild finds it, without
    // walking the whole window each time; nullptr on a page not built yet.
    QWidget* namedControl(const QString& name);
    LineGrid* lineGrid() const { return m_lineGrid; }
    // Each column of the line grid 4 pixels wider than its sample text.
    void layOutLineGrid();
    // The line page's controls show what the document's line panel holds.
    void showLinePanel();
    // The top row of the line grid's selection, 1 without one.
    int lineGridSelectionTop() const;
    QWidget* panelR() const { return m_panelR; }
    QWidget* panelL2() const { return m_panelL2; }
    HintTracker* hints() const { return m_hints; }
    HelpWindow* helpWindow();
    // The help window, if one was opened, closes.
    void closeHelp();
    PrintProgressWindow* printProgress() const { return m_progress; }

    // The operations of the window.
    void ShowApplicationHint();
    void UpdateEditorStatus();
    // Draws the sheet now (the core's renderer at the window's pixel ratio).
    void RenderPreview();
    // Draws it once the pending events have been handled.
    void scheduleRenderPreview();
    // The renderer drew a new sheet: the preview box shows it.
    void showPreviewImage();
    void FormResize();
    void PCChange(int index);
    void FormClick();
    void Mmode0Click();
    void MexitClick();
    void McontentsClick();
    void MkeywordClick();
    void MuseClick();
    void MversionClick();
    void MtesoraClick();
    // F1 on a control or menu entry of this help context.
    void showHelpContext(int context);

    // Editor commands.
    void McutClick();
    void McopyClick();
    void MpastClick();
    void MdeleteClick();
    void MliecopyClick();
    void MlinepastClick();
    void MlinedeleteClick();
    void SBtopClick();
    void SBbottomClick();
    void MeditClick();
    void PopupMenu2Popup();
    void Memo1Change();
    QString lineClipboard() const;

    // The text of the editor as the document's lines: an empty last line
    // after a final line break is no line.
    QStringList editorLines() const;
    // The editor shows the document's lines, which the core replaced.
    void showDocumentText();
    // The editor status bar shows what UpdateEditorStatus worked out.
    void showEditorStatus(const EditorStatus& status);
    // The editor as the core's editor commands see it.
    MemoEditor* memoEditor() const { return m_memoEditor.get(); }

    // The file commands.
    void MnewClick();
    void MopenClick();
    void McloseClick();
    void MsaveClick();
    void MsaveasClick();
    void MmvfreadClick();
    void MTopenClick();
    void MTsaveClick();
    void MdeleteallClick();
    // Files dropped on the window, as local paths.
    void WMDropFiles(const QStringList& paths);
    // The part of the window's creation that reads the last state or the file
    // named on the command line, and draws the first preview.
    void FormCreate(const QString& commandLineFile);
    // The tool buttons and menu checks that mirror settings show them again.
    void syncIndicators();
    // Caret line and column of the editor, from 0.
    int caretLine() const;
    int caretColumn() const;

    // The print command (SBprint, Bprint, KP1, KP3, KP5).
    PrintResult BprintClick();
    // The print job's window, and the five menus, the big buttons and the
    // editor that are off while it runs.
    void showPrintProgress();
    void closePrintProgress();
    void setControlsEnabledForPrint(bool enabled);
    bool printing() const { return m_printJobs > 0; }
    // The current printer's name, as the printer list gives it.
    QString printerName() const;
    // The paper label and the print button name the printer in their tooltips.
    void showPrinterName();
    // Asked when the window or the document is closed during a job: true when
    // the user stops the job (it then ends at its next check).
    bool askStopPrinting();

    // Runs a print job with the window's progress display, counted as one of
    // the jobs a close waits for.
    PrintResult runPrintJob(const std::function<PrintResult(PrintProgress&)>& job);

    // The sample sheets: shown in their windows, or printed.
    void McolorprintDClick();
    PrintResult McolorprintClick();
    void MfontprintDClick();
    PrintResult MfontprintClick();

Q_SIGNALS:
    // The preview was drawn again.
    void previewRendered();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildRegions();
    void setMinimumControlsSize();
    void buildToolBar(QWidget* bar, const QList<ToolButtonEntry>& entries);
    void buildMenus();
    QMenu* buildPopup(const QString& name, const QList<MenuEntry>& entries);
    QAction* makeAction(const MenuEntry& entry, QWidget* owner);
    void buildTextPage(QWidget* page);
    void buildFontPage(QWidget* page);
    void buildLinePage(QWidget* page);
    void buildStylePage(QWidget* page);
    void buildFramePage(QWidget* page);
    void buildRangePage(QWidget* page);
    void bindCommands();
    void bind(const QString& name, std::function<void()> handler);
    // The tool buttons of the font, style and frame/background pages, and the
    // controls of those pages on a page just built.
    void bindPanels();
    void bindPanelControls(QWidget& page);
    // The tool buttons of the page "行設定", and its controls.
    void bindLinePage();
    void bindLinePageControls(QWidget& page);
    // The paper commands, and the controls of the print range page.
    void bindRangePage();
    void bindRangePageControls(QWidget& page);
    // The value of a settings-table control goes into the document.
    void takeSetting(const char* control);
    void disableUnbuilt(const QStringList& names);
    void setModeIndicators();
    // Files dragged over the window or any of its controls; true when handled.
    bool handleFileDrop(QObject* watched, QEvent* event);
    bool isBackgroundClick(QWidget* watched, QEvent* event) const;

    std::unique_ptr<WindowView> m_view;
    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs* m_dialogs = nullptr;
    std::unique_ptr<Document> m_doc;
    std::unique_ptr<MemoEditor> m_memoEditor;

    QStringList m_boundCommands;
    QStringList m_unconnectedCommands;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolButton*> m_toolButtons;
    QHash<QString, QMenu*> m_menus;
    QWidget* m_panelT = nullptr;
    StatusPanels* m_statusBar1 = nullptr;
    QWidget* m_panelR = nullptr;
    QTabWidget* m_pc = nullptr;
    QHash<const QWidget*, void (MainWindow::*)(QWidget*)> m_unbuiltPages;
    // Handlers of buttons on pages not built yet, by the button's name.
    QList<std::pair<QString, std::function<void()>>> m_pageButtonHandlers;
    struct PendingShow
    {
        QString control;
        QByteArray aspect;
        std::function<void()> show;
    };
    // In the order they were asked for.
    QList<PendingShow> m_whenBuilt;
    // Filled at the first look-up, and as each page is built.
    QHash<QString, QPointer<QWidget>> m_namedControls;
    bool m_namedControlsFilled = false;
    void addNamedControls(const QWidget& root);
    QWidget* m_panelL = nullptr;
    QWidget* m_panelL1 = nullptr;
    QWidget* m_panelL2 = nullptr;
    QComboBox* m_cbFont = nullptr;
    QToolButton* m_lpaper = nullptr;
    PreviewBox* m_preview = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    LineGrid* m_lineGrid = nullptr;
    // Whether the grid's columns have their widths (they wait for the page).
    bool m_lineGridLaidOut = false;
    StatusPanels* m_memoline = nullptr;
    QList<QAbstractButton*> m_bigButtons;
    QMenu* m_popup1 = nullptr;
    QMenu* m_popup2 = nullptr;
    HintTracker* m_hints = nullptr;
    QPointer<HelpWindow> m_help;
    QPointer<PrintProgressWindow> m_progress;
    QPointer<QWidget> m_focusBeforePrint;
    QPointer<QWidget> m_focusBeforeMenu;

    bool m_showingText = false;
    bool m_renderScheduled = false;
    int m_printJobs = 0;
    bool m_closeAfterPrint = false;
    bool m_closeFileAfterPrint = false;
    bool m_askingStopPrinting = false;
};
