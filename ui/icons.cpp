#include "ui/icons.h"

#include "ui/resources.h"

#include <QString>

QIcon programIcon(const char* file)
{
    loadProgramResources();
    return QIcon(QStringLiteral(":/mivro/icons/%1.svg").arg(QString::fromUtf8(file)));
}

QIcon commandIcon(const char* themeName, const char* file)
{
    QIcon own = programIcon(file);
    if (!themeName)
        return own;
    return QIcon::fromTheme(QString::fromUtf8(themeName), own);
}
