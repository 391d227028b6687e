#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct ProgramRun
{
    int exitCode = -1; // -1: did not finish, or crashed
    QString out;
    QString err;
};

// Runs the program as from a terminal without any display, with a
// configuration folder of its own, so that no real last state is read or
// touched.
class MivroRunner
{
public:
    MivroRunner();

    // XDG_CONFIG_HOME of the runs.
    QString configHome() const { return m_config.path(); }
    // A scratch folder for the files a run writes.
    QString outputDir() const { return m_output.path(); }
    QString outputPath(const QString& name) const { return m_output.filePath(name); }

    ProgramRun run(const QStringList& arguments) const;

    // Runs to come may write files of at most this many bytes; a longer
    // write fails as on a full disk.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }
    // Sets a variable of the environment of the runs to come, such as DISPLAY.
    void setEnvironmentVariable(const QString& name, const QString& value)
    {
        m_variables.insert(name, value);
    }

    // The files below the configuration folder, relative to it.
    QStringList configFiles() const;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_output;
    qint64 m_fileSizeLimit = -1;
    QMap<QString, QString> m_variables;
};

// A fixture of tests/data/cli.
QString cliData(const QString& name);
