#pragma once

#include <QString>

class Document;
class PrintProgress;

enum class PrintResult
{
    Completed, // the sheet went to the printer
    Cancelled, // the user stopped the job; nothing was printed
    Failed, // the printer refused the job or failed during it (reported)
    NoText, // nothing to print (the warning was shown)
    Busy, // another job of this printer is still running; nothing happened
};

// The print command: prints the document as one sheet on doc.printer(),
// showing its progress through `progress`, and repaints the preview at the end.
PrintResult PrintDocument(Document& doc, PrintProgress& progress);

// "Mivro:" followed by the file name part of the document's file.
QString PrintJobTitle(const Document& doc);
