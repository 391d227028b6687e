#pragma once

#include "render/printjob.h"

#include <functional>

class Document;
class PrintProgress;

// Runs a print job as the window runs every job (its progress window, the
// controls off meanwhile) and gives the job's result.
using PrintJobRunner = std::function<PrintResult(const std::function<PrintResult(PrintProgress&)>& job)>;

// "分割印刷(&W)...": asks for the tiling, keeps it in the document and prints
// the sign across the sheets. Cancelled when the dialog was.
PrintResult MtilePrintClick(Document& doc, const PrintJobRunner& run);

// "一覧から印刷(&L)...": asks for the list file, reads it, shows the page
// count and prints one page per block on the current printer or into a PDF
// on the built-in PDF printer. Cancelled when a dialog was; Failed (said)
// when the list cannot be read.
PrintResult MlistPrintClick(Document& doc, const PrintJobRunner& run);
