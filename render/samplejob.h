#pragma once

#include "render/printjob.h"

#include <QDateTime>
#include <QString>
#include <functional>

class Document;
class PrintProgress;

// What the two sample printouts share: one job on the current printer with
// the print window (which, unlike the document's job, leaves the main window
// enabled), a Cancel that discards the job, and a clean-up that always runs.
struct SampleJob
{
    QString title; // the job's title in the queue
    QString heading; // the first line of the print window
    QString pdfName; // the file name the PDF printer offers, without ".pdf"
    // Runs once the job may start, before the print window appears.
    std::function<void()> prepare;
    // Draws the pages on the running job; false when the user cancelled.
    std::function<bool()> paint;
    // Runs after the job, however it ended.
    std::function<void()> cleanUp;
};
PrintResult RunSampleJob(Document& doc, PrintProgress& progress, const SampleJob& job);

// Lets pending events run (the Cancel button); true when the job goes on.
bool SampleJobContinues(Document& doc, PrintProgress& progress);

// The date and time as the sample sheets show them: "2026/12/20 13:42:34".
QString SampleDateTime(const QDateTime& when);
