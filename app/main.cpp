#include "app/commandline.h"
#include "app/earlystart.h"
#include "app/exportcommands.h"
#include "app/listcommands.h"
#include "app/samplecommands.h"
#include "app/startwindow.h"
#include "persist/laststate.h"
#include "platform/cups/systemprinter.h"
#include "platform/fontlist.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

QStringList argumentList(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Outside a desktop session (a console, a service, root over ssh) there is no
// runtime folder; Qt then falls back to one under /tmp and warns about it on
// every start. Choose that same private folder ourselves, quietly.
void provideRuntimeDir()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray dir
        = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(uint(::getuid()));
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info
    {
    };
    if (::lstat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return;
    if ((info.st_mode & 0777) != 0700 && ::chmod(dir.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", dir);
}

// A window needs a display server, or a platform chosen on purpose
// (QT_QPA_PLATFORM, for example offscreen or vnc).
bool haveScreen()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt ends a program that cannot reach its display with an abort and the
// advice to reinstall it. While the application starts, its messages are held
// back: a fatal one is told as what it is, the others are passed on after.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
QtMessageHandler passedOnHandler = nullptr;
bool showsWindow = false;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, QByteArray(context.category), text});
        return;
    }
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            settings.append(QString::fromLatin1(name) + QLatin1Char('=') + qEnvironmentVariable(name));
    }
    QString message
        = QStringLiteral("mivro: 画面に接続できません（%1）。\n").arg(settings.join(QStringLiteral("、")));
    if (showsWindow)
        message += QStringLiteral(
            "画面なしで使うには --pdf、--png、--print、--report を指定して下さい（mivro --help）。\n");
    print(stderr, message);
    std::_Exit(1);
}

void passOnHeldMessages()
{
    qInstallMessageHandler(passedOnHandler);
    for (const HeldMessage& m : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const ParsedCommandLine parsed = parseCommandLine(argumentList(argc, argv));
    switch (parsed.status) {
    case ParsedCommandLine::Status::Error:
        print(stderr, parsed.message);
        return 2;
    case ParsedCommandLine::Status::Help:
        print(stdout, parsed.message);
        return 0;
    case ParsedCommandLine::Status::Ok:
        break;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.version) {
        std::puts(MIVRO_VERSION_TEXT);
        return 0;
    }

    // What runs without a window needs no screen, and must not depend on
    // whether one is there.
    if (!options.runsWithoutWindow() && !haveScreen()) {
        // Qt would abort with a message about platform plugins; say what is missing instead.
        print(stderr,
              QStringLiteral("mivro: ウィンドウを表示する画面がありません（DISPLAY も WAYLAND_DISPLAY も"
                             "設定されていません）。\n画面なしで使うには --pdf、--png、--print、--report "
                             "を指定して下さい（mivro --help）。\n"));
        return 1;
    }
    if (options.runsWithoutWindow() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    provideRuntimeDir();
    // The window's start: what it waits for that needs no display begins now,
    // once the environment is set (the threads read it).
    std::optional<EarlyStart> early;
    if (!options.runsWithoutWindow())
        early.emplace();
    showsWindow = !options.runsWithoutWindow();
    passedOnHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    passOnHeldMessages();
    if (early)
        early->waitForFonts();
    // "mivro" names the configuration folder; the title shown is "Mivro".
    SetApplicationNames();
    installFontSubstitutions();

    QTextStream out(stdout);
    if (options.listPrinters) {
        SystemPrinter printer;
        // Without the scheduler the list holds the built-in printer alone; say why.
        if (!printer.systemAnswered())
            print(stderr,
                  QStringLiteral("mivro: 印刷サービス（CUPS）が応答しないため、CUPS のプリンタは一覧に"
                                 "ありません。\n"));
        return listPrinters(printer, out);
    }
    if (options.listFonts) {
        // The fonts come from fontconfig, whatever the printer.
        SystemPrinter printer(SystemPrinter::Queues::Skip);
        return listFonts(printer, out);
    }
    if (options.sample != SampleVerb::None)
        return runSampleCommand(options);
    if (options.verb != ExportVerb::None) {
        // A verb on the built-in printer has nothing to ask of CUPS.
        SystemPrinter printer(options.printer == PdfPrinter::printerName() ? SystemPrinter::Queues::Skip
                                                                           : SystemPrinter::Queues::Read);
        return runExportCommand(options, printer);
    }
    return startWindow(options.file, *early);
}
