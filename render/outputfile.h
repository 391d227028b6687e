#pragma once

#include <QString>

class Document;

// Asks where a printer that writes a file (the built-in PDF printer) should
// write the next job, offering `baseName` with ".pdf" in the documents
// folder; false when the user cancelled the question.
bool ChooseOutputFile(Document& doc, const QString& baseName);
