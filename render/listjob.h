#pragma once

#include "render/printjob.h"

#include <QList>
#include <QStringList>

class Document;
class PrintProgress;

// Prints one page for each block of lines, each laid out as the document's
// sign with that block for its text, as one job on doc.printer() titled as
// the print command titles it; the progress counts pages ("3 / 7 枚"). A list
// without a block is refused with a warning, and no job is started.
PrintResult PrintSignList(Document& doc, const QList<QStringList>& blocks, PrintProgress& progress);
