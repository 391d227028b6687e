/*
 * Keeps the documentation in step with the program by running `mivro --help` and comparing option
 * names in both directions. Options found in the usage text must appear in the README and in the
 * help topic, and options in the topic's table must exist in the usage text. Both directions share
 * the same extraction by regular expressions.
 */
#include "tests/support/programrun.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString sourceFile(const QString& path)
{
    QFile file(QStringLiteral(MIVRO_TEST_DATA "/../../") + path);
    // An ASSERT cannot be used in a function that returns a value, so a failed open is recorded
    // and the text comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QString::fromUtf8(file.readAll());
}

// The option names ("-h", "--pdf") in the first group of every match of `where`.
QStringList optionNames(const QString& text, const QRegularExpression& where)
{
    QStringList names;
    // The lookbehind refuses a hyphen inside a word, so "read-only" does not yield "-only".
    const QRegularExpression name(QStringLiteral("(?<![\\w-])--?[A-Za-z][\\w-]*"));
    for (auto places = where.globalMatch(text); places.hasNext();) {
        for (auto it = name.globalMatch(places.next().captured(1)); it.hasNext();)
            names.append(it.next().captured());
    }
    return names;
}

// The first column of the option lines of `mivro --help`
// ("  -h, --help   ...", "  --pdf <out.pdf>   ...").
QStringList optionsOfHelp(const QString& help)
{
    // The lazy group ends at the first double space: "  -h, --help   text" gives "-h, --help", and
    // options named in the description are left out.
    return optionNames(
        help,
        QRegularExpression(QStringLiteral("^  (-\\S.*?)(?:  |$)"), QRegularExpression::MultilineOption));
}

bool mentions(const QString& text, const QString& option)
{
    // The guards on both sides keep a longer name from counting: "--printer" is no mention of
    // "--print".
    return text.contains(QRegularExpression(
        QStringLiteral("(?<![\\w-])%1(?![\\w-])").arg(QRegularExpression::escape(option))));
}

} // namespace

TEST(DocumentedOptions, EveryOptionOfTheUsageTextIsInTheReadmeAndTheHelp)
{
    const ProgramRun help = MivroRunner().run({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const QStringList options = optionsOfHelp(help.out);
    // Proves that the extraction still fits the layout of the usage text; with an empty list the
    // loop below would check nothing.
    for (const char* known : {"-h", "--help", "-v", "--version", "--pdf", "--printer"})
        ASSERT_TRUE(options.contains(QLatin1String(known))) << known << "\n" << qPrintable(help.out);

    const QString readme = sourceFile(QStringLiteral("README.md"));
    const QString topic = sourceFile(QStringLiteral("data/help/commandline.html"));
    for (const QString& option : options) {
        EXPECT_TRUE(mentions(readme, option)) << "README.md: " << qPrintable(option);
        EXPECT_TRUE(mentions(topic, option)) << "commandline.html: " << qPrintable(option);
    }
}

TEST(DocumentedOptions, TheHelpTopicListsOnlyOptionsTheProgramHas)
{
    const QStringList options = optionsOfHelp(MivroRunner().run({QStringLiteral("--help")}).out);
    // The first cells of the topic's table of options.
    const QString topic = sourceFile(QStringLiteral("data/help/commandline.html"));
    const QStringList listed
        = optionNames(topic, QRegularExpression(QStringLiteral("<tr><td><code>([^<]*)</code>")));
    // Guards against a changed table layout, which would leave the loop without options to check.
    ASSERT_FALSE(listed.isEmpty());
    for (const QString& option : listed)
        EXPECT_TRUE(options.contains(option)) << qPrintable(option);
}
