#pragma once

#include <QString>

// What poppler's tools read from a PDF file.
struct PdfInfo
{
    int pages = 0;
    double width = 0; // points, of the first page
    double height = 0;
};

// pdfinfo's page count and size; zeros where it read nothing.
PdfInfo pdfInfo(const QString& path);
// pdftotext's text of every page.
QString pdfText(const QString& path);
