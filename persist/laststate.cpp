#include "persist/laststate.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

void SetApplicationNames()
{
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QString());
    QCoreApplication::setApplicationName(QStringLiteral("mivro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Mivro"));
}

namespace {

QString configFolderName()
{
    // The folder is named here rather than taken from the application's
    // names, so that every program that links the core (the tests, the
    // command line) finds the same one.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mivro");
}

} // namespace

QString ConfigFolder()
{
    const QString folder = configFolderName();
    QDir().mkpath(folder);
    return folder;
}

QString LastStatePath()
{
    return ConfigFolder() + QStringLiteral("/mivro.ini");
}

bool IsLastStatePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath()
        == QFileInfo(configFolderName() + QStringLiteral("/mivro.ini")).absoluteFilePath();
}

QString ReportPath()
{
    return ConfigFolder() + QStringLiteral("/mivro.inf");
}
