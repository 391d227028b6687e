/*
 * Drives the widget dialogs, the preview box, the about box and the splash picture as real Qt
 * objects. A modal call returns only when its dialog is closed, so a test first queues a function
 * with onNextModal() and then makes the call; the dialog's own event loop runs the function, which
 * inspects the dialog and has to close it. What it saw comes back through captured locals that are
 * checked after the call. The test with the long file reads a document against a recording view
 * and watches the cursor meanwhile. The tests of the boxes and pictures compare sizes, captions
 * and pixels.
 */
#include "commands/filecommands.h"
#include "model/document.h"
#include "model/resets.h"
#include "tests/support/recordingview.h"
#include "tests/support/testprinter.h"
#include "ui/aboutbox.h"
#include "ui/previewbox.h"
#include "ui/splash.h"
#include "ui/widgetdialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs f on the modal dialog that the next call opens.
void onNextModal(std::function<void(QWidget*)> f)
{
    // The timer fires only when an event loop runs, which is the one the modal call starts, so
    // this has to be queued before the call. f is captured by value because the parameter is gone
    // by then. If f leaves the dialog open, the call does not return.
    QTimer::singleShot(0, [f] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        f(modal);
    });
}

} // namespace

TEST(WidgetDialogs, MessageBoxesCarryTheTitlesAndButtonsOfTheirKind)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    using K = Dialogs::Kind;
    using B = Dialogs::Button;
    struct Case
    {
        K kind;
        int buttons;
        const char* title;
        QStringList captions;
        // Compared with the whole caption, including the ampersand that marks the shortcut key.
        const char* press;
        B result;
    };
    const Case cases[] = {
        {K::Warning, B::Yes | B::No, "警告", {"はい(&Y)", "いいえ(&N)"}, "いいえ(&N)", B::No},
        {K::Error, static_cast<int>(B::Ok), "ｴﾗｰ", {"OK"}, "OK", B::Ok},
        {K::Information, static_cast<int>(B::Yes), "情報", {"はい(&Y)"}, "はい(&Y)", B::Yes},
        {K::Confirmation, B::Ok | B::Cancel, "確認", {"OK", "ｷｬﾝｾﾙ"}, "ｷｬﾝｾﾙ", B::Cancel},
    };
    for (const Case& c : cases) {
        QString title;
        QStringList seen;
        // Capturing by reference works because message() does not return before the dialog has
        // closed, and the locals live until then.
        onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            QAbstractButton* press = nullptr;
            // All captions are gathered before the click, which closes the box.
            for (QAbstractButton* b : box->buttons()) {
                seen.append(b->text());
                if (b->text() == QString::fromUtf8(c.press))
                    press = b;
            }
            ASSERT_NE(press, nullptr);
            press->click();
        });
        EXPECT_EQ(dialogs.message(c.kind, QStringLiteral("テキストがありません！"), c.buttons), c.result);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        // The order of the buttons depends on the platform's style, so both lists are sorted
        // before they are compared.
        seen.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
}

TEST(WidgetDialogs, EscapeAndTheCloseBoxNeverAnswerNo)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    using B = Dialogs::Button;
    struct Case
    {
        int buttons;
        bool byEscape; // else the close box
        B result;
    };
    // Among Yes and No, QMessageBox finds no escape button of its own and would ignore both Escape
    // and the close box. The answer is Cancel here although no such button is shown; a box with
    // only OK answers Ok.
    const Case cases[] = {
        {B::Yes | B::No, true, B::Cancel},
        {B::Yes | B::No, false, B::Cancel},
        {B::Ok | B::Cancel, true, B::Cancel},
        {static_cast<int>(B::Ok), true, B::Ok},
    };
    for (const Case& c : cases) {
        bool stillOpen = false;
        onNextModal([&](QWidget* modal) {
            if (c.byEscape) {
                // Sent straight to the dialog, so the test does not depend on which window has the
                // keyboard focus.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(modal, &escape);
            } else {
                modal->close();
            }
            stillOpen = modal->isVisible();
            // Hiding the dialog ends its event loop. A box that ignored the key or the close thus
            // fails the check below instead of blocking the test run.
            if (stillOpen)
                modal->hide();
        });
        EXPECT_EQ(
            dialogs.message(Dialogs::Kind::Warning, QStringLiteral("ファイルに保存しますか"), c.buttons),
            c.result)
            << c.buttons << " " << c.byEscape;
        EXPECT_FALSE(stillOpen);
    }
}

TEST(WidgetDialogs, TheListDialogNamesTheListAndPagesAndGivesTheChoice)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    using C = Dialogs::ListChoice;
    struct Case
    {
        const char* press; // a button's caption, or nullptr for a key
        // Read only when press is nullptr.
        int key;
        C result;
    };
    const Case cases[] = {
        {"印刷(&P)", 0, C::Print},
        {"PDF に書き出す(&F)", 0, C::Pdf},
        {"ｷｬﾝｾﾙ", 0, C::Cancel},
        {nullptr, Qt::Key_Escape, C::Cancel},
        // Printing is what Enter does.
        {nullptr, Qt::Key_Return, C::Print},
    };
    for (const Case& c : cases) {
        QString title, text, name;
        onNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            name = box->objectName();
            if (c.press) {
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == QString::fromUtf8(c.press))
                        b->click();
            } else {
                QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
                QApplication::sendEvent(box, &key);
            }
            // Ends the modal loop even if no caption matched or the key did nothing; the result is
            // then compared as usual.
            if (box->isVisible())
                box->hide();
        });
        // The file name and the number of signs both return in the dialog's text.
        EXPECT_EQ(dialogs.signListChoice(QStringLiteral("席札.txt"), 3), c.result)
            << (c.press ? c.press : "key");
        EXPECT_EQ(title, QStringLiteral("一覧から印刷"));
        EXPECT_EQ(text, QStringLiteral("「席札.txt」から 3 枚を印刷します。"));
        EXPECT_EQ(name, QStringLiteral("SignListDialog"));
    }
}

TEST(WidgetDialogs, FileDialogsAreSetUpAsAsked)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    // The last value selects the filter and counts from 1, so 2 means the second one, "すべて(*)".
    Dialogs::FileRequest request{QStringLiteral("ファイルを開く"),
                                 QStringLiteral("書式ﾌｧｲﾙ(*.mvf);;すべて(*)"),
                                 QStringLiteral("mvf"),
                                 QStringLiteral("sign.mvf"),
                                 QDir::tempPath(),
                                 2};
    QString title;
    QStringList filters;
    QString shownFilter;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        shownFilter = dialog->selectedNameFilter();
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("mvf"));
        // Rejecting the dialog makes openFileName() return an empty name.
        dialog->reject();
    });
    EXPECT_TRUE(dialogs.openFileName(request).isEmpty());
    EXPECT_EQ(title, QStringLiteral("ファイルを開く"));
    // The double semicolon in the request separates the two filters.
    EXPECT_EQ(filters.size(), 2);
    EXPECT_EQ(shownFilter, QStringLiteral("すべて(*)"));
}

TEST(WidgetDialogs, TheFirstDialogStartsInTheDocumentsOrHomeFolder)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    // Neither a folder nor an earlier choice is given, so the dialogs have to find a starting
    // folder themselves.
    Dialogs::FileRequest request;
    request.fileName = QStringLiteral("sign.mvf");
    QString shownFolder;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_TRUE(dialogs.saveFileName(request).isEmpty());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be missing, for instance on a build machine; the home folder is
    // expected then.
    const QString expected = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // Comparing as QFileInfo ignores differences in how the same folder is spelled.
    EXPECT_EQ(QFileInfo(shownFolder), QFileInfo(expected));
    // The current directory is where a QFileDialog starts if it is told nothing.
    EXPECT_NE(QFileInfo(shownFolder), QFileInfo(QDir::currentPath()));
}

TEST(WidgetDialogs, ABareNameStartsInTheFolderLastChosen)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("signs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file has to exist, because the open dialog accepts only existing files.
    const QString sign = folder + QStringLiteral("/sign.mvf");
    {
        QFile file(sign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Dialogs::FileRequest request;
    request.fileName = QStringLiteral("sign.mvf");
    // The user types the file's path from the folder above it.
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir.path());
        // The dialog stands in the parent folder while the file lies in signs below it. The folder
        // to remember is therefore the one of the chosen file, not the one the dialog was showing.
        dialog->selectFile(QStringLiteral("signs/sign.mvf"));
        // accept() is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(QFileInfo(dialogs.openFileName(request)), QFileInfo(sign));

    QString shownFolder;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    // The folder was chosen in the open dialog and is expected in the save dialog, so both share
    // one memory.
    EXPECT_TRUE(dialogs.saveFileName(request).isEmpty());
    EXPECT_EQ(QFileInfo(shownFolder), QFileInfo(folder));
}

TEST(WidgetDialogs, NormalCursorEndsEveryWaitCursor)
{
    QWidget parent;
    WidgetDialogs dialogs(&parent);
    // Qt keeps override cursors on a stack. This one lies below anything that setBusy(true) adds,
    // and setBusy(false) has to remove it too.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // as the start shows it
    dialogs.setBusy(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dialogs.setBusy(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WidgetDialogs, ALongFileIsReadUnderTheWaitCursorWhileTheWindowGoesOn)
{
    QTemporaryDir dir;
    // Enough lines for the read to let events through on its way; each line has its own section,
    // with the text between # marks.
    QByteArray lines = "[Memo]\r\nCount=5000\r\n";
    for (int i = 1; i <= 5000; ++i)
        lines += "[Line" + QByteArray::number(i) + "]\r\nLine=#line " + QByteArray::number(i) + "#\r\n";
    struct Case
    {
        const char* name;
        QByteArray content;
        // The number of lines expected in Memo1 after the read.
        int lines;
    };
    // In the second file the bad colour comes before the memo's sections, so none of the 5000
    // lines is taken over and the single line set below remains.
    const Case cases[] = {
        {"read", lines, 5000},
        // STColor is no colour: the read stops there, the text stays as it was.
        {"failed read", "[Font]\r\nSTColor=red\r\n" + lines, 1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1.mvf").arg(QString::fromLatin1(c.name)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        // Closing writes the buffered content out before the document reads the file by its path.
        file.close();

        QWidget window;
        TestPrinter printer;
        RecordingView view;
        WidgetDialogs dialogs(&window);
        Document doc(printer, view, dialogs);
        ResetDocument(doc);
        // One line of old text, so that a failed read (1 line left) can be told from a successful
        // one (5000).
        doc.settings.Memo1 = {QStringLiteral("看板")};

        // What the window's own events see while the file is read: a timer
        // stands for its repaints.
        const auto cursorNow = [] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            return cursor ? cursor->shape() : Qt::ArrowCursor;
        };
        QList<Qt::CursorShape> duringRead;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { duringRead.append(cursorNow()); });
        // With an interval of 0 the timer fires whenever events are processed, so each pass during
        // the read leaves an entry.
        tick.start(0);
        QList<Qt::CursorShape> atEditor;
        // Records the cursor at the moment the view is told about the new text, to show that the
        // wait lasts until then.
        view.onCall = [&](const QString& call) {
            if (call == QStringLiteral("textReplaced"))
                atEditor.append(cursorNow());
        };

        // The read is finished when this returns, so the timer can be stopped and the lists
        // checked.
        WMDropFiles(doc, {path});
        tick.stop();

        EXPECT_EQ(doc.settings.Memo1.size(), c.lines) << c.name;
        // If no events had been processed, the count below would compare 0 with 0 and pass without
        // having seen anything.
        EXPECT_FALSE(duringRead.isEmpty()) << c.name;
        EXPECT_EQ(duringRead.count(Qt::WaitCursor), duringRead.size()) << c.name;
        // Comparing the whole list also checks that the text was replaced exactly once, in the
        // failed read too.
        EXPECT_EQ(atEditor, QList<Qt::CursorShape>{Qt::WaitCursor}) << c.name;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST(PreviewBox, DrawsTheImagePixelForPixelAtTheDevicePixelRatio)
{
    // A 2× image of a one-pixel checkerboard for a 40 × 30 box.
    QImage image(80, 60, QImage::Format_RGB32);
    // Neighbouring pixels are black and white, so scaling or a shift by a fraction of a pixel
    // would change the result.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? 0xff000000 : 0xffffffff);
    image.setDevicePixelRatio(2.0);
    PreviewBox box(nullptr);
    box.setFixedSize(40, 30);
    box.setImage(&image);

    QImage screen(80, 60, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    // Red does not occur in the image, so a pixel the box leaves unpainted is noticed.
    screen.fill(Qt::red);
    box.render(&screen);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(screen.pixel(x, y), image.pixel(x, y)) << x << "," << y;

    box.setImage(nullptr);
    box.render(&screen);
    EXPECT_EQ(screen.pixel(10, 10), 0xffffffffu);
}

TEST(AboutBox, ShowsTheProgramAndVersion)
{
    AboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Mivro　ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(box.size(), QSize(294, 214));
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("ProductName"))->text(), QStringLiteral("Mivro"));
    EXPECT_EQ(box.versionLabel()->text(), QStringLiteral("Ver. 4.3"));
    auto* ok = box.findChild<QPushButton*>(QStringLiteral("OKButton"));
    EXPECT_EQ(ok->text(), QStringLiteral("閉じる(&C)"));
    EXPECT_TRUE(ok->isDefault());
    box.show();
    // The box is shown without exec(), so the click is handled at once and the result can be read
    // right after it.
    ok->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

TEST(Splash, PictureHasTheWindowSize)
{
    const QPixmap picture = splashPicture(2.0);
    // The ratio scales the pixels but not the size on the screen: 292 x 203 at 2.0 gives 584 x
    // 406.
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(292, 203));
    EXPECT_EQ(picture.size(), QSize(584, 406));
}

TEST(Splash, ProgramNameAndVersionAreWhite)
{
    // At a ratio of 1 the picture's pixels match the coordinates of the label boxes.
    const QImage picture = splashPicture(1.0).toImage();
    // The label boxes of "Mivro" and "Ver. 4.3" on the blue panel.
    for (const QRect& box : {QRect(87, 72, 60, 24), QRect(189, 116, 80, 24)}) {
        int white = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                white += QColor(picture.pixel(x, y)).lightness() > 230;
        // A low bound, since letters fill only part of their box: 60 x 24 is 1440 pixels for the
        // name.
        EXPECT_GT(white, 20) << box.x();
    }
}
