/*
 * Starts the binary under test as a child process and collects its exit code and both output
 * streams. Each run gets an environment built from the test's own, with the display variables
 * removed and the configuration folder replaced. The folders belong to the runner, so files left
 * by one run are there for the next.
 */
#include "tests/support/programrun.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <sys/resource.h>

MivroRunner::MivroRunner() = default;

ProgramRun MivroRunner::run(const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    // Applied last, so a test can put DISPLAY back or override the configuration folder.
    for (auto it = m_variables.constBegin(); it != m_variables.constEnd(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_output.path());
    if (m_fileSizeLimit >= 0) {
        const rlim_t limit = static_cast<rlim_t>(m_fileSizeLimit);
        // The modifier runs in the child before the program is loaded, so the test process keeps
        // its own limit.
        process.setChildProcessModifier([limit] {
            // A write past the limit then fails with EFBIG instead of ending the program.
            std::signal(SIGXFSZ, SIG_IGN);
            // Read first to keep the hard limit as it is; only the soft limit changes.
            rlimit size{};
            ::getrlimit(RLIMIT_FSIZE, &size);
            size.rlim_cur = limit;
            ::setrlimit(RLIMIT_FSIZE, &size);
        });
    }
    process.start(QStringLiteral(MIVRO_BINARY), arguments);
    ProgramRun run;
    // Also false when the program could not start; the result then keeps exit code -1 and empty
    // texts.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList MivroRunner::configFiles() const
{
    QStringList files;
    const QDir root(m_config.path());
    QDirIterator it(m_config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(root.relativeFilePath(it.next()));
    // The iterator promises no order, so sorting makes the list comparable.
    files.sort();
    return files;
}

QString cliData(const QString& name)
{
    return QStringLiteral(MIVRO_TEST_DATA "/cli/") + name;
}
