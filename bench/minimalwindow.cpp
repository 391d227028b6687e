// The plain reference of the start-up benchmark: a Qt Widgets main window
// with a menu bar, a status bar and one painted area, the least a window
// program shows.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QWidget>

namespace {

class Sheet : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("本日休業"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    window.statusBar()->showMessage(QStringLiteral("Mivro"));
    auto* sheet = new Sheet;
    sheet->setObjectName(QStringLiteral("sheet"));
    window.setCentralWidget(sheet);
    window.resize(820, 560);
    window.show();
    return QApplication::exec();
}
