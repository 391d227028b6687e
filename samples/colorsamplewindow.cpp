/*
 * Shows the colour and pattern sheet in a dialog that stays on top of other windows. The layout
 * gives the box whatever height the 36 pixel button strip leaves, so resizing the dialog changes
 * the size handed to the sheet's drawing code. Nothing is cached: a paint event goes through a
 * Canvas laid over a QPainter and takes the time of that moment for the title, and a click only
 * asks for such a paint. F1 goes to the help callback, with the context looked up from the focused
 * control.
 */
#include "samples/colorsamplewindow.h"

#include "platform/canvas.h"
#include "render/colorsample.h"
#include "samples/samplewindowhelp.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int HelpContext = 23;
}

ColorSampleBox::ColorSampleBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox2"));
}

void ColorSampleBox::paintEvent(QPaintEvent* /*event*/)
{
    // Override cursors form a stack in Qt, so this call must stay paired with the restore at the
    // end; an early return between them would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter(this);
    // A widget without a screen falls back to 96 dpi, so the canvas gets a usable resolution.
    const int dpi = screen() ? qRound(screen()->logicalDotsPerInch()) : 96;
    Canvas canvas(dpi, dpi);
    canvas.setPainter(&painter);
    // Pen and brush are both white, so the rectangle blanks the box, edges included, before the
    // sheet is drawn over it.
    canvas.setPen(PenKind::Solid, 1, 0x00FFFFFF);
    canvas.setBrush(BrushKind::Solid, 0x00FFFFFF);
    canvas.rectangle(0, 0, width(), height());
    PaintColorSample(canvas, {width(), height()}, ColorSample::windowTitle(QDateTime::currentDateTime()),
                     ColorSample::WindowFontUnits);
    QGuiApplication::restoreOverrideCursor();
}

void ColorSampleBox::mousePressEvent(QMouseEvent* /*event*/)
{
    // A click draws the sheet again, with the time of now.
    update();
}

ColorSampleWindow::ColorSampleWindow(QWidget* parent, std::function<void(int)> showHelp)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , m_showHelp(std::move(showHelp))
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Mivro－色・模様見本の画面表示"));
    setProperty("helpContext", HelpContext);
    setFont(SampleWindows::pixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    resize(800, 500);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel1Layout = new QVBoxLayout(panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    m_box = new ColorSampleBox(panel1);
    panel1Layout->addWidget(m_box);
    layout->addWidget(panel1, 1);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setFixedHeight(36);
    layout->addWidget(panel2);
    m_close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                              QStringLiteral("閉じる(&C)"), panel2);
    m_close->setObjectName(QStringLiteral("BitBtn1"));
    m_close->setProperty("helpContext", HelpContext);
    m_close->setGeometry(8, 6, 83, 25);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    m_close->setFocus();
}

void ColorSampleWindow::keyPressEvent(QKeyEvent* event)
{
    // Without a help callback the key goes on to QDialog.
    if (event->key() == Qt::Key_F1 && m_showHelp) {
        m_showHelp(SampleWindows::helpContextAt(this));
        return;
    }
    QDialog::keyPressEvent(event);
}

void ColorSampleWindow::showEvent(QShowEvent* event)
{
    SampleWindows::centre(this);
    QDialog::showEvent(event);
}
