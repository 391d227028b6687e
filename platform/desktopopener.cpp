/*
 * Turns the local path into a file URL for the desktop.
 */
#include "platform/desktopopener.h"

#include <QDesktopServices>
#include <QUrl>

bool SystemDesktopOpener::openTextFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
