#pragma once

#include "render/printjob.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Document;
class Printer;
class PrintProgress;
class SheetSteps;

// A document of its own holding the sign of another, laid out on a printer
// of its choosing: the jobs of several pages lay each page out on one, as a
// sign of its own would be, and leave the user's document as it was.
class SignCopy
{
public:
    SignCopy(const Document& from, Printer& printer);
    ~SignCopy();
    SignCopy(const SignCopy&) = delete;
    SignCopy& operator=(const SignCopy&) = delete;

    Document& doc() { return *m_doc; }

    // Lays `lines` out as the sign's text (print area, font, extents) and
    // paints the sheet on the printer's surface of `drawOn`, with the steps
    // given; false when a step said to stop.
    bool paintPage(const QStringList& lines, Printer& drawOn, SheetSteps& steps);

private:
    class QuietView;
    std::unique_ptr<QuietView> m_view;
    std::unique_ptr<Document> m_doc;
};

// The counter of a job of several pages: "3 / 7 枚".
QString PageCounter(int page, int count);

// The part every print job shares once its progress shows: begins the
// document titled `title` on doc.printer() and runs `draw` in it (Completed,
// Cancelled when a step said to stop, or Failed with the reason in `error`;
// it may throw). A Cancel then discards the document, anything else ends it;
// the progress goes, the controls come back, the preview is repainted, and a
// failure is shown.
PrintResult RunPrintJob(Document& doc, PrintProgress& progress, const QString& title,
                        const std::function<PrintResult(QString& error)>& draw);

// Runs one job of `count` pages on doc.printer() titled `title`, as the
// print command runs its one sheet: the output file asked for where the
// printer writes one, the progress shown and the controls off while it runs,
// "n / N 枚" as each page starts, a Cancel noticed between the steps of a
// page (the job is then discarded), errors shown, the preview repainted at
// the end. `paintPage(n, steps)` draws page n (from 1) on the printer's
// surface; false when a step said to stop. Pages are drawn one at a time.
PrintResult PrintPages(Document& doc, PrintProgress& progress, const QString& title, int count,
                       const std::function<bool(int page, SheetSteps& steps)>& paintPage);
