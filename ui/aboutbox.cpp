/*
 * Builds a small fixed dialog from absolutely placed labels, a sunken panel and a close button,
 * and centres it on the screen at each show. The constructor sets the dialog's font first, and the
 * label helper then changes only size and weight for each text. Qt's parent ownership deletes the
 * widgets, the version label included.
 */
#include "ui/aboutbox.h"

#include "platform/fontlist.h"
#include "ui/icons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text, int x, int y, int pixels, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->move(x, y);
    // The label has no layout, so it is sized here, once text and font are set; text set later
    // needs another adjustSize.
    l->adjustSize();
    return l;
}

} // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Mivro　ﾊﾞｰｼﾞｮﾝ情報"));
    QFont f(installedFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPixelSize(13);
    setFont(f);
    setFixedSize(294, 214);

    QLabel* maker = label(this, QStringLiteral("Copyright"), QStringLiteral("テソラ  ソフトウェアライブラリ"),
                          55, 9, 13, true);
    maker->setStyleSheet(QStringLiteral("color: #0000ff;"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(8, 32, 277, 137);
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(programIcon("mivro").pixmap(32, 32));
    icon->setGeometry(8, 8, 32, 32);
    // Positions count from the panel's corner: 86, 16 here is 94, 48 in the dialog.
    label(panel, QStringLiteral("ProductName"), QStringLiteral("Mivro"), 86, 16, 16, true);
    m_version = label(panel, QStringLiteral("Version"), QStringLiteral("Ver. 4.3"), 174, 63, 16, true);

    auto* ok = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(198, 175, 83, 33);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::showEvent(QShowEvent* event)
{
    if (QScreen* s = screen()) {
        // The frame geometry includes the title bar, and move() places the frame's corner, so the
        // whole window is centred: a 300x240 frame in a 1920x1040 area goes to 810, 400.
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
