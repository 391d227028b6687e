/*
 * Lists fonts in a dialog, two lines to a font: its name in a fixed face, then the sample text in
 * the font itself. The constructor builds the controls and leaves the list empty; the show button
 * runs Button1Click, which asks the font callback for the current names and reads the text and
 * size from the controls. The list is filled in one pass on the GUI thread, with the counter label
 * repainted by hand as it goes. Closing by any route through done() empties the list first, and F1
 * goes to the help callback.
 */
#include "samples/fontsamplewindow.h"

#include "render/fontsample.h"
#include "samples/samplewindowhelp.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int HelpContext = 24;

// The list writes a face without its "@": a vertical face's glyphs lie on
// their side in a line of horizontal text.
QString listedFace(const QString& font)
{
    // Only the first character is looked at: "@Gothic" becomes "Gothic", and "Gothic" comes back
    // unchanged.
    return font.startsWith(QLatin1Char('@')) ? font.mid(1) : font;
}

QWidget* panel(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

FontSampleWindow::FontSampleWindow(std::function<QStringList()> fonts, QWidget* parent,
                                   std::function<void(int)> showHelp)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_fonts(std::move(fonts))
    , m_showHelp(std::move(showHelp))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Mivro－フォント見本画面表示"));
    setProperty("helpContext", HelpContext);
    setFont(SampleWindows::pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    resize(544, 393);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QWidget* panel1 = panel(this, "Panel1");
    panel1->setProperty("helpContext", HelpContext);
    panel1->setFixedHeight(33);
    auto* label1 = new QLabel(QStringLiteral("表示する文字(&M)"), panel1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(8, 10, 94, 14);
    m_edit = new QLineEdit(FontSample::defaultText(), panel1);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setProperty("helpContext", HelpContext);
    m_edit->setGeometry(104, 6, 225, 21);
    // The buddy makes the label's &M shortcut move the focus to the text box.
    label1->setBuddy(m_edit);
    auto* label2 = new QLabel(QStringLiteral("サイズ"), panel1);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(344, 10, 38, 14);
    m_size = new QSpinBox(panel1);
    m_size->setObjectName(QStringLiteral("SpinEdit1"));
    m_size->setProperty("helpContext", HelpContext);
    m_size->setGeometry(384, 6, 49, 21);
    m_size->setRange(1, 500);
    m_size->setValue(24);
    m_show = new QPushButton(QStringLiteral("表示(&D)"), panel1);
    m_show->setObjectName(QStringLiteral("Button1"));
    m_show->setProperty("helpContext", HelpContext);
    m_show->setGeometry(456, 4, 75, 25);
    // Enter in the text box shows the list, as the button beside it does.
    m_show->setAutoDefault(false);
    m_show->setDefault(true);
    connect(m_show, &QPushButton::clicked, this, &FontSampleWindow::Button1Click);
    layout->addWidget(panel1);

    QWidget* panel3 = panel(this, "Panel3");
    auto* panel3Layout = new QVBoxLayout(panel3);
    panel3Layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QTextEdit(panel3);
    m_list->setObjectName(QStringLiteral("RichEdit1"));
    m_list->setProperty("helpContext", HelpContext);
    m_list->setFont(SampleWindows::pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 16));
    m_list->setLineWrapMode(QTextEdit::NoWrap);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setReadOnly(true);
    // Set after read-only so that text can still be selected and copied with mouse or keyboard,
    // while editing stays off.
    m_list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    panel3Layout->addWidget(m_list);
    layout->addWidget(panel3, 1);

    QWidget* panel4 = panel(this, "Panel4");
    panel4->setFixedHeight(41);
    auto* panel4Layout = new QHBoxLayout(panel4);
    panel4Layout->setContentsMargins(0, 0, 0, 0);
    panel4Layout->setSpacing(0);
    m_progress = new QLabel(panel4);
    m_progress->setObjectName(QStringLiteral("Panel2"));
    m_progress->setProperty("helpContext", HelpContext);
    m_progress->setAlignment(Qt::AlignCenter);
    panel4Layout->addWidget(m_progress, 1);
    QWidget* panel5 = panel(panel4, "Panel5");
    panel5->setFixedWidth(143);
    m_close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("閉じる(&C)"), panel5);
    m_close->setObjectName(QStringLiteral("BitBtn1"));
    m_close->setProperty("helpContext", HelpContext);
    m_close->setToolTip(QStringLiteral("フォント見本画面を閉じます。"));
    m_close->setGeometry(16, 5, 97, 29);
    // Push buttons in a dialog are auto-default unless told otherwise; with it off, Enter keeps
    // meaning the show button even when the focus is here.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    panel4Layout->addWidget(panel5);
    layout->addWidget(panel4);

    m_edit->setFocus();
}

void FontSampleWindow::Button1Click()
{
    m_list->clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Without a callback the list of fonts is empty, so n is 0, the loop below is skipped and the
    // list stays cleared.
    const QStringList fonts = m_fonts ? m_fonts() : QStringList();
    const QString sample = m_edit->text();
    // Text and size are read once, before the loop, so all the samples of a run share them.
    const int points = FontSample::sizeFromText(m_size->text());
    const int n = int(fonts.size());

    QTextCharFormat nameFormat;
    QFont nameFont(FontSample::nameFont());
    nameFont.setPointSize(9);
    nameFormat.setFont(nameFont);
    // This cursor works on the document itself, so filling the list does not depend on where the
    // user's own cursor or selection stands.
    QTextCursor cursor(m_list->document());
    for (int k = 1; k <= n; ++k) {
        m_progress->setText(QStringLiteral("%1 / %2ﾌｫﾝﾄ").arg(k).arg(n));
        // The loop does not return to the event loop, so an ordinary update would show nothing
        // until the end; repaint draws the counter, such as "3 / 120ﾌｫﾝﾄ", at once.
        m_progress->repaint();
        const QString& font = fonts[k - 1];
        // An empty document already has one block, so the first font uses it and later ones open a
        // new one. Font k then takes blocks 2k − 2 and 2k − 1, counted from 0.
        if (k > 1)
            cursor.insertBlock();
        // The name keeps its "@" here; only the face used for the sample loses it.
        cursor.insertText(font, nameFormat);
        QTextCharFormat sampleFormat;
        QFont sampleFont(listedFace(font));
        sampleFont.setPointSize(points);
        sampleFormat.setFont(sampleFont);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral(" ") + sample, sampleFormat);
    }
    QGuiApplication::restoreOverrideCursor();
    m_close->setFocus();
}

void FontSampleWindow::done(int result)
{
    // FormCloseQuery: the list goes with the window.
    m_list->clear();
    // The base class hides the dialog and sends the finished signals. Both accept() and reject()
    // come through here, so the close button and Escape clear the list alike.
    QDialog::done(result);
}

void FontSampleWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && m_showHelp) {
        m_showHelp(SampleWindows::helpContextAt(this));
        return;
    }
    QDialog::keyPressEvent(event);
}

void FontSampleWindow::showEvent(QShowEvent* event)
{
    SampleWindows::centre(this);
    QDialog::showEvent(event);
}
