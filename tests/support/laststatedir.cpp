/*
 * Points XDG_CONFIG_HOME at a temporary folder and restores the earlier state at the end.
 */
#include "tests/support/laststatedir.h"

#include <QDir>

LastStateDir::LastStateDir()
    : m_previous(qgetenv("XDG_CONFIG_HOME"))
    , m_hadPrevious(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
{
    QDir(m_dir.path()).mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
}

LastStateDir::~LastStateDir()
{
    // An unset variable reads as empty bytes, so only the flag tells it from an empty one.
    if (m_hadPrevious)
        qputenv("XDG_CONFIG_HOME", m_previous);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
