#pragma once

#include "render/printjob.h"

#include <QString>
#include <optional>

struct CommandLineOptions;
class Document;
class PrintProgress;

// The job --pdf and --print run: the document's one sheet, its sign across
// several sheets (--tiles), or one page for each block of a list (--each).
// nullopt when the list could not be read (said on the error stream).
std::optional<PrintResult> runPageJob(Document& doc, const CommandLineOptions& options,
                                      PrintProgress& progress);
// The title that job has in the queue.
QString pageJobTitle(const Document& doc, const CommandLineOptions& options);
