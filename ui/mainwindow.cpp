#include "ui/mainwindow.h"

#include "commands/editorcommands.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/linegrid.h"
#include "platform/fontlist.h"
#include "platform/printer.h"
#include "render/preview.h"
#include "ui/aboutbox.h"
#include "ui/commandtables.h"
#include "ui/helpwindow.h"
#include "ui/hinttracker.h"
#include "ui/icons.h"
#include "ui/linegrid.h"
#include "ui/memoeditor.h"
#include "ui/previewbox.h"
#include "ui/statuspanels.h"
#include "ui/widgetdialogs.h"
#include "ui/windowview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QFont pixelFont(const QString& family, int pixels)
{
    QFont f(installedFamily(family));
    f.setPixelSize(pixels);
    return f;
}

const QString pGothic = QStringLiteral("ＭＳ Ｐゴシック");

} // namespace

MainWindow::MainWindow(Printer& printer, Dialogs* dialogs, QWidget* parent)
    : QMainWindow(parent)
    , m_view(std::make_unique<WindowView>(*this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mivro"));
    setWindowIcon(programIcon("mivro"));
    setFont(pixelFont(pGothic, 12));
    setAcceptDrops(true);
    if (!dialogs) {
        m_ownDialogs = std::make_unique<WidgetDialogs>(this);
        dialogs = m_ownDialogs.get();
    }
    m_dialogs = dialogs;
    m_doc = std::make_unique<Document>(printer, *m_view, *m_dialogs);

    m_hints = new HintTracker(this);
    connect(m_hints, &HintTracker::hintChanged, this, [this] { ShowApplicationHint(); });

    buildRegions();
    showPrinterName();
    m_memoEditor = std::make_unique<MemoEditor>(*m_memo);
    buildMenus();
    // Ctrl+F4 closes the document also while a job has the menus off: the
    // close then asks whether to stop the job.
    addAction(m_actions.value(QStringLiteral("Mclose")));
    bindCommands();
    qApp->installEventFilter(this);

    setMinimumControlsSize();
    // The size of a last state without [Form]; the minimum raises it.
    resize(640, 480);
    setModeIndicators();
    UpdateEditorStatus();
    // The caret waits in the editor: the user can type the sign at once.
    m_memo->setFocus();
    // The control a menu was opened from, for when help closes the menus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now) && !qobject_cast<QMenuBar*>(now))
            m_focusBeforeMenu = now;
    });
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    delete m_help;
}

void MainWindow::buildRegions()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(client);
    auto* outer = new QVBoxLayout(client);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The tool bar.
    auto* panelT = new QFrame(client);
    m_panelT = panelT;
    panelT->setObjectName(QStringLiteral("PanelT"));
    panelT->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panelT->setFixedHeight(33);
    buildToolBar(panelT, mainToolButtons());
    outer->addWidget(panelT);

    auto* middle = new QWidget(client);
    middle->setObjectName(QStringLiteral("PanelMiddle"));
    auto* row = new QHBoxLayout(middle);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addWidget(middle, 1);

    m_statusBar1 = new StatusPanels(QStringLiteral("StatusBar1"), {400, 400, 50}, 19, client);
    outer->addWidget(m_statusBar1);

    // The left panel: font box and paper button above the preview.
    m_panelL = new QWidget(middle);
    m_panelL->setObjectName(QStringLiteral("PanelL"));
    auto* left = new QVBoxLayout(m_panelL);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    row->addWidget(m_panelL, 1);

    auto* panelL1 = new QFrame(m_panelL);
    m_panelL1 = panelL1;
    panelL1->setObjectName(QStringLiteral("PanelL1"));
    panelL1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panelL1->setFixedHeight(32);
    left->addWidget(panelL1);
    m_cbFont = new QComboBox(panelL1);
    m_cbFont->setObjectName(QStringLiteral("CBfont"));
    m_cbFont->setEditable(true);
    m_cbFont->setGeometry(8, 6, 177, 20);
    m_cbFont->setStatusTip(
        QStringLiteral("「＠」は縦書き、「Ｐ」はプロポーショナル・フォント（幅が不揃い）です。"));
    m_cbFont->setProperty("helpContext", 66);
    QStringList fonts = m_doc->printer().fonts();
    std::sort(fonts.begin(), fonts.end(), fontNameLess);
    m_cbFont->addItems(fonts);
    m_cbFont->setEditText(m_doc->settings.Font.Name);
    m_lpaper = new QToolButton(panelL1);
    m_lpaper->setObjectName(QStringLiteral("Lpaper"));
    m_lpaper->setAutoRaise(true);
    m_lpaper->setGeometry(200, 3, 185, 25);
    m_lpaper->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* panelL2 = new QFrame(m_panelL);
    m_panelL2 = panelL2;
    panelL2->setObjectName(QStringLiteral("PanelL2"));
    panelL2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panelL2->setLineWidth(2);
    // Hidden while a file is read, the panel keeps its place: the window does
    // not rearrange itself while a message about the file is up.
    QSizePolicy keepsPlace = panelL2->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    panelL2->setSizePolicy(keepsPlace);
    left->addWidget(panelL2, 1);
    m_preview = new PreviewBox(panelL2);
    m_preview->setGeometry(10, 10, 380, 380);
    m_preview->setStatusTip(QStringLiteral("クリックすると印刷画面を再表示します。"));
    m_preview->setFont(pixelFont(pGothic, 19));
    m_preview->setImage(&m_doc->previewImage);
    connect(m_preview, &PreviewBox::clicked, this, &MainWindow::RenderPreview);
    // A sheet drawn for another screen is drawn again for this one.
    connect(m_preview, &PreviewBox::imageOutdated, this, &MainWindow::scheduleRenderPreview);
    // The box is sized from its panel: a new panel size needs a new drawing.
    panelL2->installEventFilter(this);

    // The right panel: the settings pages and the big buttons.
    m_panelR = new QWidget(middle);
    m_panelR->setObjectName(QStringLiteral("PanelR"));
    m_panelR->setFixedWidth(400);
    row->addWidget(m_panelR);

    m_pc = new QTabWidget(m_panelR);
    m_pc->setObjectName(QStringLiteral("PC"));
    m_pc->setGeometry(8, 8, 385, 369);
    m_pc->tabBar()->setAttribute(Qt::WA_Hover);
    // The six tabs share the page control's width, as small as their captions.
    m_pc->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
    struct PageEntry
    {
        const char* name;
        const char* caption;
        int helpContext;
        void (MainWindow::*build)(QWidget*);
    };
    static const PageEntry pages[] = {
        {"TS1", "テキスト", 29, &MainWindow::buildTextPage},
        {"TS2", "フォント", 35, &MainWindow::buildFontPage},
        {"TS6", "行設定", 10001, &MainWindow::buildLinePage},
        {"TS3", "スタイル", 30, &MainWindow::buildStylePage},
        {"TS4", "囲み枠･背景", 36, &MainWindow::buildFramePage},
        {"TS5", "印刷範囲", 40, &MainWindow::buildRangePage},
    };
    for (const PageEntry& entry : pages) {
        auto* page = new QWidget(m_pc);
        page->setObjectName(QString::fromUtf8(entry.name));
        page->setProperty("helpContext", entry.helpContext);
        // The editor's page is in front at start; the others wait until they
        // are first shown, which spares the start their controls and fonts.
        if (entry.build == &MainWindow::buildTextPage)
            (this->*entry.build)(page);
        else
            m_unbuiltPages.insert(page, entry.build);
        m_pc->addTab(page, QString::fromUtf8(entry.caption));
    }
    connect(m_pc, &QTabWidget::currentChanged, this, &MainWindow::PCChange);

    struct BigButton
    {
        const char* name;
        const char* caption;
        int x;
        int width;
        const char* hint;
        int helpContext;
        const char* themeIcon;
        const char* iconFile;
    };
    static const BigButton buttons[] = {
        {"Bfont", "ﾌｫﾝﾄ(&T)", 8, 65, "縦書きは＠のﾌｫﾝﾄを選んで下さい", 66, "preferences-desktop-font",
         "font"},
        {"Bprinter", "用紙(&Y)", 77, 65, "紙の大きさ。タテ、コヨを設定します。", 22, "document-page-setup",
         "paper"},
        {"Bprint", "印刷(&P)", 150, 129, "印刷します。", 12, "document-print", "print"},
        {"Bclose", "閉じる(&C)", 312, 81, "終了します。", 14, "window-close", "exit"},
    };
    for (const BigButton& b : buttons) {
        auto* button = new QToolButton(m_panelR);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setText(QString::fromUtf8(b.caption));
        button->setIcon(commandIcon(b.themeIcon, b.iconFile));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(b.x, 392, b.width, 73);
        button->setFont(pixelFont(pGothic, 12));
        button->setFocusPolicy(Qt::StrongFocus);
        button->setStatusTip(QString::fromUtf8(b.hint));
        button->setProperty("helpContext", b.helpContext);
        m_bigButtons.append(button);
    }
    // Only the font button shows its hint as a tooltip as well.
    m_bigButtons[0]->setToolTip(m_bigButtons[0]->statusTip());
    // Keyboard order: print, close, the pages, font, paper.
    setTabOrder(m_bigButtons[2], m_bigButtons[3]);
    setTabOrder(m_bigButtons[3], m_pc);
    setTabOrder(m_pc, m_bigButtons[0]);
    setTabOrder(m_bigButtons[0], m_bigButtons[1]);
}

void MainWindow::setMinimumControlsSize()
{
    // The window never gets so small that a control is cut: the right panel
    // needs the room of its page control and big buttons (with the same
    // margin below them as above the pages), FormResize gives it half the
    // client width, and the left panel then has as much for the font box and
    // the paper button. Qt raises any smaller size, a stored one too.
    const QRect right = m_panelR->childrenRect();
    m_panelR->setMinimumHeight(right.bottom() + 1 + right.top());
    const int half = std::max(right.right(), m_panelL1->childrenRect().right()) + 1;
    centralWidget()->setMinimumWidth(2 * half);
    layout()->activate();
}

void MainWindow::buildToolBar(QWidget* bar, const QList<ToolButtonEntry>& entries)
{
    for (const ToolButtonEntry& entry : entries) {
        auto* button = new QToolButton(bar);
        const QString name = QString::fromUtf8(entry.name);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setGeometry(entry.x, 4, 25, 25);
        button->setIconSize(QSize(20, 20));
        button->setIcon(commandIcon(entry.themeIcon, entry.iconFile));
        button->setToolTip(QString::fromUtf8(entry.shortHint));
        button->setStatusTip(QString::fromUtf8(entry.longHint));
        button->setFocusPolicy(Qt::NoFocus);
        button->setProperty("group", entry.group);
        if (entry.group != 0) {
            button->setCheckable(true);
            // Buttons of one group release one another; all may be up.
            connect(button, &QToolButton::toggled, this, [this, button, group = entry.group](bool down) {
                if (!down)
                    return;
                for (QToolButton* other : std::as_const(m_toolButtons)) {
                    if (other != button && other->property("group").toInt() == group)
                        other->setChecked(false);
                }
            });
        }
        m_toolButtons.insert(name, button);
    }
}

HelpWindow* MainWindow::helpWindow()
{
    if (!m_help)
        m_help = new HelpWindow(nullptr);
    return m_help;
}

void MainWindow::closeHelp()
{
    if (m_help)
        m_help->quit();
}

void MainWindow::ShowApplicationHint()
{
    m_statusBar1->setPanelText(0, m_hints->hint());
}

void MainWindow::RenderPreview()
{
    m_doc->previewPixelRatio = devicePixelRatioF();
    ::RenderPreview(*m_doc);
}

void MainWindow::scheduleRenderPreview()
{
    // Many resizes and exposures in one go make one drawing.
    if (m_renderScheduled)
        return;
    m_renderScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_renderScheduled = false;
        // A running job measures on the printer's surface between its lines;
        // it draws the preview itself when it ends.
        if (!printing())
            RenderPreview();
    });
}

void MainWindow::showPreviewImage()
{
    m_preview->setImage(&m_doc->previewImage);
    Q_EMIT previewRendered();
}

void MainWindow::FormResize()
{
    const int width = centralWidget() ? centralWidget()->width() : this->width();
    m_panelR->setFixedWidth(qMin(width / 2, 400));
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::PCChange(int index)
{
    QWidget* page = m_pc->widget(index);
    if (!page)
        return;
    buildPage(page);
    // The line grid follows the text when its page comes to the front.
    if (page->objectName() == QLatin1String("TS6"))
        SyncLineGrid(*m_doc);
    static const QHash<QString, QString> firstControl{
        {QStringLiteral("TS1"), QStringLiteral("Memo1")},
        {QStringLiteral("TS2"), QStringLiteral("LBfont")},
        {QStringLiteral("TS3"), QStringLiteral("RGSIZE")},
        {QStringLiteral("TS4"), QStringLiteral("Penline")},
        {QStringLiteral("TS5"), QStringLiteral("hani")},
        {QStringLiteral("TS6"), QStringLiteral("CBlinefont")},
    };
    if (auto* control = page->findChild<QWidget*>(firstControl.value(page->objectName()))) {
        if (control->isEnabled())
            control->setFocus();
    }
}

void MainWindow::FormClick()
{
    m_dialogs->showNotice(QStringLiteral("Mivro"), QStringLiteral(MIVRO_VERSION_TEXT));
}

void MainWindow::setModeIndicators()
{
    const bool real = m_doc->settings.displayMode == DisplayMode::Real;
    m_actions.value(QStringLiteral("Mmode0"))->setChecked(real);
    m_actions.value(QStringLiteral("Mmode1"))->setChecked(!real);
    m_toolButtons.value(QStringLiteral("SBmode0"))->setChecked(real);
    m_toolButtons.value(QStringLiteral("SBmode1"))->setChecked(!real);
}

void MainWindow::Mmode0Click()
{
    DisplayMode& mode = m_doc->settings.displayMode;
    mode = mode == DisplayMode::Real ? DisplayMode::Edit : DisplayMode::Real;
    setModeIndicators();
    RenderPreview();
}

void MainWindow::syncIndicators()
{
    setModeIndicators();
    const DocumentSettings& s = m_doc->settings;
    const auto down = [this](const char* name, bool on) {
        if (QToolButton* b = m_toolButtons.value(QString::fromUtf8(name))) {
            const QSignalBlocker block(b);
            b->setChecked(on);
        }
    };
    down("SBsize0", s.RGSIZE == 0);
    down("SBsize1", s.RGSIZE == 1);
    down("SBleft", s.RGSET == 0);
    down("SBcenter", s.RGSET == 1);
    down("SBright", s.RGSET == 2);
    down("SBlinefont", s.CBlinefont);
    down("SBfontbold", s.Font.Style.testFlag(FontStyle::Bold));
    down("SBfontitalic", s.Font.Style.testFlag(FontStyle::Italic));
    down("SBfontunderline", s.Font.Style.testFlag(FontStyle::Underline));
    down("SBfontstrikeout", s.Font.Style.testFlag(FontStyle::StrikeOut));
    down("SBfontshadow", s.RGfontstyle == 1);
    down("SBfontoutline", s.RGfontstyle == 2);
    UpdateEditorStatus();
}

void MainWindow::MexitClick()
{
    close();
}

void MainWindow::McontentsClick()
{
    helpWindow()->showContents();
}

void MainWindow::MkeywordClick()
{
    helpWindow()->showKeywordSearch();
}

void MainWindow::MuseClick()
{
    helpWindow()->showHelpOnHelp();
}

void MainWindow::showHelpContext(int context)
{
    if (context != 0)
        helpWindow()->showContext(context);
}

void MainWindow::MversionClick()
{
    AboutBox box(this);
    box.versionLabel()->setText(QStringLiteral("Ver. 4.3"));
    box.exec();
}

void MainWindow::MtesoraClick()
{
    // A failure of the desktop to open the page is not reported.
    QDesktopServices::openUrl(QUrl(QStringLiteral(MIVRO_HOME_PAGE)));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    m_popup1->popup(event->globalPos());
}

bool MainWindow::event(QEvent* event)
{
    // The window coming up (or back) shows the sheet as it stands now.
    if (event->type() == QEvent::Show)
        scheduleRenderPreview();
    // The hint tracker alone decides what panel 0 shows.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

bool MainWindow::isBackgroundClick(QWidget* watched, QEvent* event) const
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    if (watched != centralWidget() && watched != m_panelR && watched != m_panelL2)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A click that a child control left unhandled is not one on the background.
    return watched->rect().contains(mouse->position().toPoint())
        && watched->childAt(mouse->position().toPoint()) == nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (handleFileDrop(watched, event))
        return true;
    if (watched == m_lineGrid && event->type() == QEvent::Show && !m_lineGridLaidOut)
        layOutLineGrid();
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
        && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            if (!m_actions.values().contains(menu->menuAction()) && menu != m_popup1 && menu != m_popup2)
                return false;
            int context = menu->activeAction() ? menu->activeAction()->property("helpContext").toInt() : 0;
            if (context == 0)
                context = menu->menuAction()->property("helpContext").toInt();
            if (context != 0) {
                // Help ends the whole menu, the menu bar's keyboard mode with it.
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                if (m_focusBeforeMenu)
                    m_focusBeforeMenu->setFocus();
                showHelpContext(context);
            }
            return true;
        }
        if (w == this || isAncestorOf(w)) {
            for (QWidget* c = QApplication::focusWidget(); c; c = c->parentWidget()) {
                const int context = c->property("helpContext").toInt();
                if (context != 0) {
                    showHelpContext(context);
                    break;
                }
                if (c == this)
                    break;
            }
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        // A key with Alt reaches a control only when no command took it (a
        // disabled button's accelerator, a letter nothing stands for): it
        // does nothing, rather than type its letter into the sign.
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* w = static_cast<QWidget*>(watched);
        if (key->modifiers().testFlag(Qt::AltModifier) && !key->text().isEmpty()
            && key->text().at(0).isPrint() && (w == this || isAncestorOf(w)))
            return true;
    }
    if (auto* big = qobject_cast<QAbstractButton*>(watched);
        big && event->type() == QEvent::KeyPress && m_bigButtons.contains(big)) {
        // Enter presses the focused big button, as Space does.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            big->click();
            return true;
        }
    }
    if (watched == m_memo->viewport() && event->type() == QEvent::MouseButtonRelease)
        ::Memo1Click(*m_doc);
    if (watched == m_memo && event->type() == QEvent::KeyPress)
        ::Memo1KeyPress(*m_doc);
    if (watched == m_memo && event->type() == QEvent::KeyRelease)
        ::Memo1KeyUp(*m_doc);
    if (watched == m_memo && event->type() == QEvent::FocusIn) {
        // Japanese input is on whenever the editor has the focus.
        m_memo->setAttribute(Qt::WA_InputMethodEnabled, true);
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
        return false;
    }
    if (watched == m_panelL2 && event->type() == QEvent::Resize) {
        scheduleRenderPreview();
        return false;
    }
    if (watched->isWidgetType() && isBackgroundClick(static_cast<QWidget*>(watched), event)) {
        FormClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
