/*
 * Reads and writes plain text on Qt's application clipboard.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool Clipboard::hasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Qt can return no data object, which counts as no text.
    return data && data->hasText();
}

QString Clipboard::text()
{
    return QGuiApplication::clipboard()->text();
}

void Clipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
