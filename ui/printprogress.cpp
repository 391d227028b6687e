/*
 * Builds a small fixed-size, non-modal window that reports a running print job and lets the user
 * ask for its end. The job pushes a percentage and a counter text in through showProgress; what
 * goes back is the bool passed by reference, which the button and reject() set to true. Neither of
 * them closes the window: the main window deletes it in closePrintProgress. The bool must outlive
 * the window, since only a reference to it is kept.
 */
#include "ui/printprogress.h"

#include "platform/fontlist.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {

QFont pixelFont(int pixels)
{
    QFont f(installedFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPixelSize(pixels);
    return f;
}

} // namespace

PrintProgressWindow::PrintProgressWindow(bool& cancelFlag, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , m_cancelFlag(cancelFlag)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Mivro"));
    setModal(false);
    setFont(pixelFont(16));
    setFixedSize(300, 160);

    m_label1 = new QLabel(QStringLiteral("印刷中"), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFont(pixelFont(13));
    m_label1->setGeometry(48, 8, 200, 16);

    m_label2 = new QLabel(QStringLiteral("未処理"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setFont(pixelFont(13));
    m_label2->setGeometry(48, 32, 200, 16);

    m_printer = new QLabel(this);
    m_printer->setObjectName(QStringLiteral("LabelPrinter"));
    m_printer->setFont(pixelFont(13));
    m_printer->setGeometry(48, 48, 204, 16);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(49, 66, 202, 27);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    m_button = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    m_button->setObjectName(QStringLiteral("Button1"));
    m_button->setFont(pixelFont(13));
    m_button->setGeometry(91, 104, 118, 33);
    // Enter presses the one button there is.
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, [this] { m_cancelFlag = true; });
}

void PrintProgressWindow::showProgress(int percent, const QString& counter)
{
    m_bar->setValue(percent);
    m_label2->setText(counter);
    // repaint() paints before it returns, whereas update() would wait for the event loop, which a
    // job busy drawing may not reach in time.
    repaint();
}

void PrintProgressWindow::setPrinterName(const QString& name)
{
    const QString text = QStringLiteral("プリンタ：%1").arg(name);
    // A name too long for the label ends in an ellipsis, and the tooltip keeps it whole.
    m_printer->setText(m_printer->fontMetrics().elidedText(text, Qt::ElideRight, m_printer->width()));
    m_printer->setToolTip(text);
}

void PrintProgressWindow::closeEvent(QCloseEvent* event)
{
    // Unlike Escape, a close request leaves the cancel flag alone.
    event->ignore();
}

void PrintProgressWindow::showEvent(QShowEvent* event)
{
    // The available area leaves out task bars and panels.
    if (QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
