/*
 * Works the settings pages as a user would and checks that tool buttons, page controls, document
 * and preview stay in agreement. PagesWindow adds a fixed font list and a count of preview
 * renderings to the test window. The last two tests both build one sign through makeSign: the
 * first compares its saved settings with a hand-written file, the other prints it on a CUPS PDF
 * queue and compares the sheet with the preview.
 */
#include "model/document.h"
#include "persist/settingsfile.h"
#include "platform/cups/cupsprinter.h"
#include "platform/textcodec.h"
#include "render/preview.h"
#include "render/printjob.h"
#include "render/printprogress.h"
#include "tests/support/cupsqueues.h"
#include "tests/support/testwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The leading @ makes this a different entry from the same name without it. PagesWindow lists
// both, with this one first.
const QString Gothic = QStringLiteral("@ＭＳ ゴシック");
const QString Mincho = QStringLiteral("ＭＳ 明朝");

// A test window with known fonts. The spy is set up after the base class has made the window, so
// renderings during construction are not counted.
struct PagesWindow : TestWindow
{
    PagesWindow()
        : TestWindow(true, {Gothic, QStringLiteral("ＭＳ ゴシック"), Mincho})
        , repaints(window.get(), &MainWindow::previewRendered)
    { }
    QSignalSpy repaints;

    // Radio buttons are named after their group and index: item("RGSET", 1) looks up RGSETItem1.
    QRadioButton* item(const char* group, int i)
    {
        return child<QRadioButton>(
            QStringLiteral("%1Item%2").arg(QLatin1String(group)).arg(i).toUtf8().constData());
    }
    void pick(const char* list, int index);
};

// The keys and values of a settings file but those of the moment of saving.
std::string keysAndValues(Document& doc)
{
    // The path is the same on every call, so it cannot cause a difference between two documents.
    // When no content can be made the result is an empty string, which callers must rule out
    // before comparing.
    const std::optional<QByteArray> bytes = SettingsFileContent(doc, QStringLiteral("/tmp/sign.mvf"));
    if (!bytes)
        return {};
    // Left out: what the moment of saving gives, the paper label (a file read
    // sets it), the per-line rows and the colour dialog's slots, which the
    // file engine fills from a read by rules of their own.
    static const QStringList momentKeys{QStringLiteral("Caption="),  QStringLiteral("Date="),
                                        QStringLiteral("Time="),     QStringLiteral("Drive="),
                                        QStringLiteral("DiskSize="), QStringLiteral("DiskFree=")};
    QStringList kept;
    // Both flags are set at a section header and hold for the lines below it until the next
    // header.
    bool skipSection = false;
    bool lineSection = false;
    for (const QString& line : TextCodec::decode(*bytes, TextEncoding::Cp932).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1Char('['))) {
            skipSection = line.startsWith(QLatin1String("[LineFont"))
                || line.startsWith(QLatin1String("[Lfont")) || line == QLatin1String("[Colors]");
            // Covers every header that begins with [Line. Such a header is kept, but of its lines
            // only Line= gets through. [LineFont sections match here too, but the other flag drops
            // them whole, header included.
            lineSection = line.startsWith(QLatin1String("[Line"));
        }
        // Of a line's section only its text.
        if (lineSection && !line.startsWith(QLatin1Char('[')) && !line.startsWith(QLatin1String("Line=")))
            continue;
        // The keys include their equals sign, so a longer key that merely begins with the same
        // word is not dropped.
        const bool moment = std::any_of(momentKeys.begin(), momentKeys.end(),
                                        [&](const QString& key) { return line.startsWith(key); });
        if (!skipSection && !moment)
            kept.append(line);
    }
    return kept.join(QLatin1Char('\n')).toStdString();
}

// Builds all pages before each lookup, so a control is found even when its page has never been
// opened. The result is null when the name or the type does not match.
template <typename W = QWidget> W* find(MainWindow& w, const char* name)
{
    w.buildAllPages();
    return w.findChild<W*>(QString::fromUtf8(name));
}

// A user's pick in a drop-down list.
void pick(MainWindow& w, const char* list, int index)
{
    auto* box = find<QComboBox>(w, list);
    box->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand
    // to set off what a real pick would.
    Q_EMIT box->activated(index);
}

// The sign of the pages' check, made only through the pages: a Mincho face,
// bold, red, shadow to the lower right at 3 mm, a double-line rounded frame
// with a hatch fill, a coloured background.
void makeSign(MainWindow& w, const QString& mincho)
{
    w.memo()->setPlainText(QStringLiteral("臨時休業"));
    w.pageControl()->setCurrentWidget(find(w, "TS2"));
    auto* fonts = find<QListWidget>(w, "LBfont");
    // The face must be in the list, as first() needs at least one match. PagesWindow lists Mincho
    // itself, and the printing test checks the queue's fonts beforehand.
    fonts->setCurrentItem(fonts->findItems(mincho, Qt::MatchExactly).first());
    // A click toggles, so this function expects a new window with its boxes unchecked; a second
    // run on the same window would switch them off again.
    find<QCheckBox>(w, "CBfontbold")->click();
    pick(w, "Scolor", 9); // 赤色
    find<QRadioButton>(w, "RGfontstyleItem1")->click();
    find<QSpinBox>(w, "SEfont")->setValue(3);
    find<QCheckBox>(w, "Penline")->click();
    // For the frame, line and hatch lists a change of index is enough. The colour lists go through
    // pick, which also sends the user's activation.
    find<QComboBox>(w, "waku")->setCurrentIndex(2); // 角丸長方形
    find<QComboBox>(w, "penstyle")->setCurrentIndex(5); // 子持ち線
    find<QCheckBox>(w, "Penbrush")->click();
    find<QComboBox>(w, "brushstyle")->setCurrentIndex(3); // 格子
    find<QCheckBox>(w, "BG")->click();
    pick(w, "BGcolor", 13); // 空色
}

// The leading :: is needed because inside the class the name finds this method first, which hides
// the free function.
void PagesWindow::pick(const char* list, int index)
{
    ::pick(*window, list, index);
}

} // namespace

TEST(Pages, StyleBoxAndToolButtonMirrorEachOther)
{
    PagesWindow w;
    w.child<QCheckBox>("CBfontunderline")->click();
    EXPECT_TRUE(w.button("SBfontunderline")->isChecked());
    for (const char* other : {"SBfontbold", "SBfontitalic", "SBfontstrikeout"})
        EXPECT_FALSE(w.button(other)->isChecked()) << other;
    w.button("SBfontbold")->click();
    EXPECT_TRUE(w.child<QCheckBox>("CBfontbold")->isChecked());
    // Bold was added to the underline set earlier, not put in its place: each button changes only
    // its own style.
    EXPECT_EQ(w->document().settings.Font.Style, FontStyle::Bold | FontStyle::Underline);
}

TEST(Pages, EffectButtonsAndTheEffectGroup)
{
    PagesWindow w;
    // Item 0 is no effect, 1 shadow and 2 outline, and only one holds at a time. Choosing shadow
    // releases outline, and pressing shadow again goes back to item 0.
    w.button("SBfontoutline")->click();
    EXPECT_TRUE(w.item("RGfontstyle", 2)->isChecked());
    w.button("SBfontshadow")->click();
    EXPECT_TRUE(w.item("RGfontstyle", 1)->isChecked());
    EXPECT_FALSE(w.button("SBfontoutline")->isChecked());
    w.button("SBfontshadow")->click();
    EXPECT_TRUE(w.item("RGfontstyle", 0)->isChecked());
    EXPECT_FALSE(w.button("SBfontshadow")->isChecked());
}

TEST(Pages, APressOnTheAlignmentButtonDownAlreadyDrawsNothing)
{
    PagesWindow w;
    // Puts the alignment on the left first, so that the press on centre is a real change. The
    // count is cleared afterwards to leave this click's drawing out.
    w.item("RGSET", 0)->click();
    w.repaints.clear();
    w.button("SBcenter")->click();
    EXPECT_TRUE(w.item("RGSET", 1)->isChecked());
    EXPECT_FALSE(w.button("SBleft")->isChecked());
    EXPECT_EQ(w.repaints.size(), 1);
    // The button is already down: it must stay down, and the count must stay at 1.
    w.button("SBcenter")->click();
    EXPECT_TRUE(w.button("SBcenter")->isChecked());
    EXPECT_EQ(w.repaints.size(), 1);
}

TEST(Pages, TypedTextsThatAreNoEntryAreReplacedAtOnce)
{
    PagesWindow w;
    auto* direction = w.child<QComboBox>("CBfontshadow2");
    direction->setEditText(QStringLiteral("斜め"));
    EXPECT_EQ(direction->currentText(), QStringLiteral("右下"));
    auto* shape = w.child<QComboBox>("waku");
    shape->setEditText(QStringLiteral("星"));
    EXPECT_EQ(shape->currentText(), QStringLiteral("長方形"));
    auto* font = w.child<QComboBox>("CBfont");
    // This text begins two of the listed names, yet it is not completed to either; the list falls
    // back to its first font.
    font->setEditText(QStringLiteral("ＭＳ"));
    EXPECT_EQ(font->currentText(), Gothic);
    // The background pattern keeps a typed text: no pattern.
    auto* pattern = w.child<QComboBox>("BGstyle");
    pattern->setEditText(QStringLiteral("水玉"));
    EXPECT_EQ(pattern->currentText(), QStringLiteral("水玉"));
    EXPECT_EQ(w->document().settings.BGstyle, -1);
}

TEST(Pages, ABrokenLineKindMakesTheWidthOne)
{
    PagesWindow w;
    auto* width = w.child<QSpinBox>("penwidth");
    width->setValue(5);
    w.child<QComboBox>("penstyle")->setCurrentIndex(1);
    // Choosing another line kind overwrites the 5 with 1, and going back to the first kind does
    // not restore it. A width of 0 is shown as 1.
    EXPECT_EQ(width->value(), 1);
    w.child<QComboBox>("penstyle")->setCurrentIndex(0);
    EXPECT_EQ(width->value(), 1);
    width->setValue(0);
    EXPECT_EQ(width->text(), QStringLiteral("1"));
}

TEST(Pages, OtherInTheColourListOpensTheColourDialog)
{
    PagesWindow w;
    // Only one colour is queued. The first dialog uses it up, so the later one for the shadow
    // colour finds no answer and counts as cancelled.
    w.dialogs.colorAnswers = {ColorValue(0x0000FF)};
    w.pick("Scolor", StandardColors::Custom);
    EXPECT_EQ(w->document().CustomFontColor, 0x0000FFu);
    EXPECT_EQ(w.child<QComboBox>("Scolor")->currentIndex(), StandardColors::Custom);
    // The shadow list goes back where it was when its dialog is cancelled.
    w.child<QPushButton>("SBfontshadowcolor")->click();
    EXPECT_EQ(w.child<QComboBox>("CBfontshadow1")->currentIndex(), 7);
}

TEST(Pages, EveryControlOfThePagesIsInsideItsPage)
{
    TestWindow w(false);
    w->show();
    QApplication::processEvents();
    for (const char* name : {"TS2", "TS3", "TS4"}) {
        SCOPED_TRACE(name);
        auto* page = w.child(name);
        // Each page is made current and the events are processed before measuring, as a hidden
        // page need not have its final layout yet.
        w->pageControl()->setCurrentWidget(page);
        QApplication::processEvents();
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // Only the pages' own controls, not the parts widgets are made of.
            if (control->objectName().isEmpty() && !qobject_cast<QLabel*>(control))
                continue;
            // Names beginning with qt_ belong to parts that Qt creates inside its own widgets,
            // such as the viewport of a scroll area.
            if (control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QWidget* parent = control->parentWidget();
            SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
            // Tested against the parent and then against the page, since a control can fit its
            // group box while the box itself reaches over the page's edge.
            EXPECT_TRUE(parent->rect().contains(control->geometry()));
            EXPECT_TRUE(page->rect().contains(QRect(control->mapTo(page, QPoint(0, 0)), control->size())));
            if (auto* label = qobject_cast<QLabel*>(control)) {
                // A label narrower than its size hint would have its text cut.
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    }
    // The font list shows whole entries only.
    auto* fonts = w.child<QListWidget>("LBfont");
    // Without this an empty list would pass unnoticed: the row height would then be -1, and the
    // remainder by -1 is 0.
    ASSERT_GT(fonts->count(), 0);
    EXPECT_EQ(fonts->viewport()->height() % fonts->sizeHintForRow(0), 0);
}

TEST(Pages, ASignMadeOnThePagesSavesAsTheSameSignWrittenByHand)
{
    PagesWindow w;
    makeSign(*w, Mincho);

    // Names only what differs from a new document. Color=255 is pure red with red in the lowest
    // byte, SColor=9 is its place in the list, and Efect=1 is the shadow. The values match the
    // indexes and numbers makeSign sets.
    const QByteArray byHand
        = TextCodec::encode(QStringLiteral("[Font]\r\nName=ＭＳ 明朝\r\nStyle=1\r\nColor=255\r\n"
                                           "SColor=9\r\nEfect=1\r\nShadowWidth=3\r\n"
                                           "[Waku]\r\nWaku=1\r\nStyle=2\r\nPenStyle=5\r\n"
                                           "Brush=1\r\nBrushStyle=3\r\n"
                                           "[BG]\r\nBG=1\r\nColor=13\r\n"),
                            TextEncoding::Cp932);
    PagesWindow h;
    // The hand-written settings contain no text, so it is put into the editor separately.
    h->memo()->setPlainText(QStringLiteral("臨時休業"));
    ASSERT_TRUE(LoadSettingsContent(h->document(), byHand, QString(), LoadMode::SettingsOnly));
    const std::string made = keysAndValues(w->document());
    // keysAndValues gives an empty string on failure, and two failures would otherwise compare as
    // equal.
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made, keysAndValues(h->document()));

    // And reads back unchanged.
    PagesWindow r;
    r->memo()->setPlainText(QStringLiteral("臨時休業"));
    const std::optional<QByteArray> saved
        = SettingsFileContent(w->document(), QStringLiteral("/tmp/sign.mvf"));
    ASSERT_TRUE(LoadSettingsContent(r->document(), *saved, QString(), LoadMode::SettingsOnly));
    EXPECT_EQ(keysAndValues(r->document()), made);
}

namespace {

// The mean colour of each cell of a grid laid over the image.
QList<QColor> cellColours(const QImage& image, int columns, int rows)
{
    // Smooth scaling down to one pixel per cell averages the cell's area, so fine detail such as
    // the hatch becomes a mean colour.
    const QImage small = image.convertToFormat(QImage::Format_RGB32)
                             .scaled(columns, rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QList<QColor> cells;
    // Goes row by row, so two images cut into the same grid can be compared index by index.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            cells.append(small.pixelColor(x, y));
    return cells;
}

// The largest difference in any one channel: (255,0,0) against (200,10,0) gives 55.
int colourDistance(const QColor& a, const QColor& b)
{
    return std::max(
        {std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

} // namespace

TEST(Pages, ASignMadeOnThePagesPrintsOnTheCupsPdfQueueAsItsPreview)
{
    const QString queue = QStringLiteral("PDF");
    if (!cupstest::schedulerReachable() || !cupstest::queueExists(queue))
        GTEST_SKIP() << "no CUPS scheduler with the queue " << queue.toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing: the PDF cannot be looked at";
    const QString folder = cupstest::cupsPdfOutput();
    if (folder.isEmpty() || !QDir(folder).exists())
        GTEST_SKIP() << "cups-pdf's output folder is not readable here";

    LastStateDir lastState;
    CupsPrinter printer(queue);
    const QString mincho = QStringLiteral("IPAMincho");
    if (!printer.fonts().contains(mincho))
        GTEST_SKIP() << "no Mincho face " << mincho.toStdString() << " on the queue";
    ScriptedDialogs dialogs;
    // The window refers to the printer and the dialogs, so it is declared after them and destroyed
    // before them.
    MainWindow window(printer, &dialogs);
    window.resize(820, 560);
    window.show();
    QApplication::processEvents();
    // The queue's own portrait sheet: the printout is not turned.
    printer.setOrientation(QPageLayout::Portrait);
    makeSign(window, mincho);
    Document& doc = window.document();
    // The process number keeps this run's output apart from that of other runs. The document's
    // file name carries it into the name of the PDF awaited below.
    const QString name = QStringLiteral("pagesign%1").arg(QCoreApplication::applicationPid());
    doc.saveDialogFileName = name + QStringLiteral(".mvf");
    RenderPreview(doc);
    const QImage preview = doc.previewImage;
    ASSERT_GT(preview.width(), 100);

    // Set one second back, because file times can be coarser than the clock and a new file might
    // otherwise seem older than the start.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    PrintProgress progress;
    ASSERT_EQ(PrintDocument(doc, progress), PrintResult::Completed) << qPrintable(printer.lastError());
    const QString pdf = cupstest::awaitCupsPdf(folder, QStringLiteral("Mivro_") + name, since);
    ASSERT_FALSE(pdf.isEmpty()) << "no cups-pdf output in " << qPrintable(folder);
    QTemporaryDir dir;
    QProcess raster;
    // At 50 dots per inch a sheet 8 inches wide gives 400 pixels, about 17 for each of the 24
    // columns. With -singlefile no page number is added, so the output is named sheet.png.
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("sheet"))});
    raster.waitForFinished(60000);
    // Removed before the checks that follow, so a failure in them leaves no PDF in the output
    // folder. If the conversion failed, the image loaded next is null and the test stops there.
    QFile::remove(pdf);
    const QImage sheet(dir.filePath(QStringLiteral("sheet.png")));
    ASSERT_FALSE(sheet.isNull());
    // The same sheet in the same proportions.
    EXPECT_NEAR(double(sheet.width()) / sheet.height(), double(preview.width()) / preview.height(), 0.02);

    // Cell for cell the same colours: the letters, their shadow, the frame,
    // the hatch and the background stand where the preview shows them. The
    // hatch's density differs a little between screen and paper.
    const int columns = 24;
    // Rows are chosen to make the cells nearly square. A sheet of 210 by 297 gives 24 * 297 / 210
    // = 33.9, so 34 rows and 816 cells.
    const int rows = qRound(columns * double(preview.height()) / preview.width());
    const QList<QColor> shown = cellColours(preview, columns, rows);
    const QList<QColor> printed = cellColours(sheet, columns, rows);
    int differing = 0;
    int red = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // A cell differs when some channel is off by more than 48 of 255. One cell in twenty may
        // do so, which is 40 of 816.
        if (colourDistance(shown[i], printed[i]) > 48)
            ++differing;
        // Red only has to exceed green by more than 60, as the averaging mixes the letters with
        // the coloured background around them.
        if (printed[i].red() > printed[i].green() + 60)
            ++red;
    }
    EXPECT_LE(differing, shown.size() / 20) << differing << " of " << shown.size() << " cells differ";
    // Not a blank page that matches a blank preview: the red letters are there.
    EXPECT_GT(red, 0);
}
