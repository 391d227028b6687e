#pragma once

#include <QDateTime>
#include <QString>

// The folder cups-pdf writes to, as its configuration names it; empty when
// the configuration cannot be read.
QString cupsPdfOutput();

// The PDF cups-pdf writes for a job of that title, once it is there (waiting
// up to 30 seconds); empty when none came. cups-pdf spells each byte of a
// character that is not ASCII as "_" and three octal digits, puts "_" for the
// colon and cuts long names short.
QString awaitCupsPdfOutput(const QString& folder, const QString& title, const QDateTime& since);
