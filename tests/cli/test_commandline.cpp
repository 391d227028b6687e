// The command line and the export session in the test's own process.
#include "app/commandline.h"
#include "app/exportcommands.h"
#include "platform/cups/systemprinter.h"
#include "tests/support/laststatedir.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds an argument list as a program receives it, with the program's name in front: {"--help"}
// becomes {"mivro", "--help"}. The strings are read as UTF-8.
QStringList args(std::initializer_list<const char*> list)
{
    QStringList result{QStringLiteral("mivro")};
    for (const char* a : list)
        result.append(QString::fromUtf8(a));
    return result;
}

} // namespace

// Runs the parser over a table of argument lists, without starting the program or touching a
// printer.
TEST(CommandLine, ParsesVerbsAndTheirValues)
{
    struct Case
    {
        std::initializer_list<const char*> arguments;
        ParsedCommandLine::Status status;
        ExportVerb verb;
        const char* output;
        int width;
    };
    using S = ParsedCommandLine::Status;
    // The Ok rows also fix the defaults: no arguments mean no verb, and the width is 800 unless
    // given. The Error rows cover two verbs at once, a width or a printer with no verb to use it,
    // a width of 0, an unknown option and a second file.
    const Case cases[] = {
        {{}, S::Ok, ExportVerb::None, "", 800},
        {{"--png", "a.png", "--width", "120"}, S::Ok, ExportVerb::Png, "a.png", 120},
        {{"--pdf", "a.pdf", "sign.mvf"}, S::Ok, ExportVerb::Pdf, "a.pdf", 800},
        {{"--report", "r.inf"}, S::Ok, ExportVerb::Report, "r.inf", 800},
        {{"--help"}, S::Help, ExportVerb::None, "", 800},
        {{"--pdf", "a.pdf", "--png", "b.png"}, S::Error, ExportVerb::None, "", 800},
        {{"--width", "120"}, S::Error, ExportVerb::None, "", 800},
        {{"--png", "a.png", "--width", "0"}, S::Error, ExportVerb::None, "", 800},
        {{"--printer", "PDF"}, S::Error, ExportVerb::None, "", 800},
        {{"--nonsense"}, S::Error, ExportVerb::None, "", 800},
        {{"a.mvf", "b.mvf"}, S::Error, ExportVerb::None, "", 800},
    };
    for (const Case& c : cases) {
        const QStringList arguments = args(c.arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        EXPECT_EQ(parsed.status, c.status);
        // For Help and Error only the presence of a message is checked, so the last three columns
        // of those rows are fillers.
        if (c.status != S::Ok) {
            EXPECT_FALSE(parsed.message.isEmpty());
            continue;
        }
        EXPECT_EQ(parsed.options.verb, c.verb);
        EXPECT_EQ(parsed.options.output, QString::fromUtf8(c.output));
        EXPECT_EQ(parsed.options.width, c.width);
    }
}

// Takes one command line through parser and export without a child process, so the parser's
// options are used exactly as it produced them.
TEST(ExportSession, WritesTheReportOfAFileInProcess)
{
    LastStateDir config;
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString report = out.filePath(QStringLiteral("sign.inf"));
    const ParsedCommandLine parsed = parseCommandLine(
        {QStringLiteral("mivro"), QStringLiteral("--report"), report, QStringLiteral("--printer"),
         QStringLiteral("Mivro PDF"), QStringLiteral(MIVRO_TEST_DATA "/settings/full_document.mvf")});
    // Stops here on a parse failure, since the options would then mean nothing to the export.
    ASSERT_EQ(parsed.status, ParsedCommandLine::Status::Ok);
    SystemPrinter printer;
    EXPECT_EQ(runExportCommand(parsed.options, printer), ExitSuccess);
    QFile file(report);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The report starts with its program section and uses CR LF line ends; the leading line break
    // in the next check makes sure that Name begins a line.
    EXPECT_TRUE(content.startsWith("[System]\r\nProgram=MIVRO\r\n"));
    EXPECT_TRUE(content.contains("\r\nName=Mivro PDF\r\n"));
}
