// libFuzzer target: any bytes read as a settings file, in the read mode the
// input's length picks. Reading must neither crash nor hang, and its time and
// memory must stay in proportion to the input.
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentview.h"
#include "model/resets.h"
#include "persist/settingsfile.h"
#include "tests/support/testprinter.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

namespace {

class SilentDialogs : public Dialogs
{
public:
    Button message(Kind, const QString&, int) override { return Button::Ok; }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TestPrinter printer;
    printer.setPrinterNames({QStringLiteral("First"), QStringLiteral("Second")}, 0);
    DocumentView view;
    SilentDialogs dialogs;
    Document doc(printer, view, dialogs);
    ResetDocument(doc);

    const QByteArrayView content(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const LoadMode mode = static_cast<LoadMode>(size % 3);
    LoadSettingsContent(doc, content, QStringLiteral("fuzz.mvf"), mode);
    // Whatever was read can be written again.
    SettingsFileContent(doc, QStringLiteral("fuzz.mvf"));
    // The font caches are trimmed by timers, as in the program's event loop.
    QCoreApplication::processEvents();
    return 0;
}
