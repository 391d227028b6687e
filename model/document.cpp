/*
 * Binds the document to its surroundings and stores each label, file name or preview size before
 * telling the view.
 */
#include "model/document.h"

#include "model/documentview.h"
#include "model/settingstable.h"

// previewCanvas is declared before m_view and so built first, which is why it takes the parameter.
Document::Document(Printer& printer, DocumentView& view, Dialogs& dialogs)
    : previewCanvas(view.screenDpi(), view.screenDpi())
    , m_printer(printer)
    , m_view(view)
    , m_dialogs(dialogs)
{
    StartSettingRows(*this);
}

void Document::setLabel(const QString& name, const QString& text)
{
    labels[name] = text;
    m_view.labelChanged(name, text);
}

void Document::setStatusFileName(const QString& text)
{
    statusFileName = text;
    m_view.statusFileNameChanged(text);
}

void Document::setPreviewSize(int width, int height)
{
    previewSize = QSize(width, height);
    m_view.setPreviewSize(width, height);
}
