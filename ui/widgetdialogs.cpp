#include "ui/widgetdialogs.h"

#include "platform/canvas.h"
#include "platform/cups/systemprinter.h"
#include "ui/fontdialog.h"
#include "ui/printersetup.h"
#include "ui/tiledialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeView>

WidgetDialogs::WidgetDialogs(QWidget* parent)
    : m_parent(parent)
{ }

namespace {

// A question with Yes and No but no Cancel: Qt would take Escape and the
// close box for No, and No may throw the document away. Here they leave the
// box without an answer.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool withoutEscape = false;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (withoutEscape && event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (withoutEscape) {
            QDialog::closeEvent(event);
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

} // namespace

QString WidgetDialogs::title(Kind kind)
{
    switch (kind) {
    case Kind::Warning:
        return QStringLiteral("警告");
    case Kind::Error:
        return QStringLiteral("ｴﾗｰ");
    case Kind::Information:
        return QStringLiteral("情報");
    case Kind::Confirmation:
        return QStringLiteral("確認");
    }
    return {};
}

QString WidgetDialogs::buttonText(Button button)
{
    switch (button) {
    case Button::Yes:
        return QStringLiteral("はい(&Y)");
    case Button::No:
        return QStringLiteral("いいえ(&N)");
    case Button::Ok:
        return QStringLiteral("OK");
    case Button::Cancel:
        return QStringLiteral("ｷｬﾝｾﾙ");
    }
    return {};
}

Dialogs::Button WidgetDialogs::message(Kind kind, const QString& text, int buttons)
{
    static const QMessageBox::Icon icons[]
        = {QMessageBox::Warning, QMessageBox::Critical, QMessageBox::Information, QMessageBox::Question};
    MessageBox box(icons[static_cast<int>(kind)], title(kind), text, QMessageBox::NoButton, m_parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.withoutEscape
        = (buttons & static_cast<int>(Button::No)) && !(buttons & static_cast<int>(Button::Cancel));
    struct Choice
    {
        Button button;
        QMessageBox::ButtonRole role;
    };
    static const Choice order[] = {{Button::Yes, QMessageBox::YesRole},
                                   {Button::No, QMessageBox::NoRole},
                                   {Button::Ok, QMessageBox::AcceptRole},
                                   {Button::Cancel, QMessageBox::RejectRole}};
    QList<std::pair<QAbstractButton*, Button>> added;
    for (const Choice& choice : order) {
        if (buttons & static_cast<int>(choice.button))
            added.append({box.addButton(buttonText(choice.button), choice.role), choice.button});
    }
    if (added.isEmpty())
        added.append({box.addButton(buttonText(Button::Ok), QMessageBox::AcceptRole), Button::Ok});
    box.setDefaultButton(qobject_cast<QPushButton*>(added.first().first));
    // A message needs the normal pointer even while a command shows the wait cursor.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    for (const auto& [widget, button] : added) {
        if (box.clickedButton() == widget)
            return button;
    }
    return Button::Cancel;
}

namespace {

// Before the user has chosen any file: the documents folder, or the home
// folder where there is none (not the folder the program was started from).
QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void setUp(QFileDialog& dialog, const Dialogs::FileRequest& request, const QString& lastFolder)
{
    dialog.setWindowTitle(request.title);
    const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // A bare name is looked for where the user last chose a file, as the
    // dialogs of a desktop do.
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    else if (!lastFolder.isEmpty())
        dialog.setDirectory(lastFolder);
    else
        dialog.setDirectory(startFolder());
    if (!request.fileName.isEmpty()) {
        QFileInfo info(request.fileName);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
}

// Qt's own dialog gives its columns widths made for short English headers:
// the Japanese ones, and the sizes, kinds and dates under them, were cut.
// The columns after the name take what their header and entries need.
void fitColumns(QFileDialog& dialog)
{
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = view->header();
        for (int i = 1; i < header->count(); ++i)
            header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    }
}

QString run(QFileDialog& dialog, QString& lastFolder)
{
    fitColumns(dialog);
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    if (!chosen)
        return QString();
    const QString file = dialog.selectedFiles().first();
    lastFolder = QFileInfo(file).absolutePath();
    return file;
}

} // namespace

QString WidgetDialogs::openFileName(const FileRequest& request)
{
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    setUp(dialog, request, m_lastFolder);
    return run(dialog, m_lastFolder);
}

QString WidgetDialogs::saveFileName(const FileRequest& request)
{
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Replacing an existing file is asked by the dialog itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    setUp(dialog, request, m_lastFolder);
    return run(dialog, m_lastFolder);
}

void WidgetDialogs::showNotice(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, m_parent);
    box.addButton(buttonText(Button::Ok), QMessageBox::AcceptRole);
    box.exec();
}

QString WidgetDialogs::inputText(const QString& title, const QString& prompt, const QString& initial)
{
    QInputDialog box(m_parent);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    box.setOkButtonText(buttonText(Button::Ok));
    box.setCancelButtonText(buttonText(Button::Cancel));
    return box.exec() == QDialog::Accepted ? box.textValue() : initial;
}

void WidgetDialogs::setBusy(bool busy)
{
    // The wait cursor is one state, not a stack: the normal cursor ends every
    // wait cursor shown before, also the one of the start.
    if (busy) {
        if (!QGuiApplication::overrideCursor())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

void WidgetDialogs::processEvents()
{
    QCoreApplication::processEvents();
}

std::optional<TileSettings> WidgetDialogs::tileSettings(const TileSettings& initial, const PageMetrics& page,
                                                        const TileSheetPainter& sheet)
{
    TileDialog dialog(initial, page, sheet, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.tiles();
}

Dialogs::ListChoice WidgetDialogs::signListChoice(const QString& list, int pages)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("一覧から印刷"),
                    QStringLiteral("「%1」から %2 枚を印刷します。").arg(list).arg(pages),
                    QMessageBox::NoButton, m_parent);
    box.setObjectName(QStringLiteral("SignListDialog"));
    QPushButton* print = box.addButton(QStringLiteral("印刷(&P)"), QMessageBox::AcceptRole);
    QPushButton* pdf = box.addButton(QStringLiteral("PDF に書き出す(&F)"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("ｷｬﾝｾﾙ"), QMessageBox::RejectRole);
    box.setDefaultButton(print);
    box.exec();
    if (box.clickedButton() == print)
        return ListChoice::Print;
    if (box.clickedButton() == pdf)
        return ListChoice::Pdf;
    return ListChoice::Cancel;
}

namespace {

// Keeps windows open while the document they show is half read.
class CloseHeldBack : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }
};

} // namespace

void WidgetDialogs::keepPainted()
{
    // A few times a second is enough for the eye, and each pass costs.
    constexpr qint64 interval = 100;
    if (m_painted.isValid() && m_painted.elapsed() < interval)
        return;
    CloseHeldBack closeHeldBack;
    QCoreApplication::instance()->installEventFilter(&closeHeldBack);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&closeHeldBack);
    m_painted.start();
}

std::optional<ColorValue> WidgetDialogs::chooseColor(ColorValue initial, CustomColorSlots& slots)
{
    // A slot the file holds without a colour, or not at all, is white, as the
    // dialog shows an unused slot; only the slots the user changed change.
    std::array<QColor, 16> shown;
    for (int i = 0; i < 16; ++i) {
        const std::optional<QString>& slot = slots[static_cast<size_t>(i)];
        bool ok = false;
        const uint value = slot ? slot->toUInt(&ok, 16) : 0;
        shown[static_cast<size_t>(i)] = ok && value <= 0xFFFFFF ? toQColor(value) : QColor(Qt::white);
        QColorDialog::setCustomColor(i, shown[static_cast<size_t>(i)]);
    }
    QColorDialog dialog(toQColor(initial), m_parent);
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < 16; ++i) {
        const QColor now = QColorDialog::customColor(i);
        if (now != shown[static_cast<size_t>(i)])
            slots[static_cast<size_t>(i)] = QString::number(fromQColor(now), 16).toUpper();
    }
    if (!chosen)
        return std::nullopt;
    return fromQColor(dialog.currentColor());
}

std::optional<Dialogs::FontChoice> WidgetDialogs::chooseFont(const FontRequest& request)
{
    FontDialog dialog(request, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool WidgetDialogs::setUpPrinter(Printer& printer)
{
    // Only the program's own printer has queues to choose from.
    auto* system = dynamic_cast<SystemPrinter*>(&printer);
    return system && RunPrinterSetup(*system, m_parent);
}
