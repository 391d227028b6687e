#pragma once

#include <QString>

// What a CUPS queue prints with when a job asks for nothing else. Reading it
// asks the scheduler (and may fetch the queue's PPD), so callers keep it.
struct QueueDefaults
{
    // The default resolution; 0 where the queue names none.
    int dpiX = 0;
    int dpiY = 0;
    // The default input slot as a Windows bin code (dmDefaultSource), 0 where unknown.
    int binCode = 0;
};

QueueDefaults readQueueDefaults(const QString& queue);

// A resolution text of a PPD ("300dpi", "600x1200dpi"); false where it is none.
bool parseResolution(const QString& text, int& dpiX, int& dpiY);

// The Windows bin code of an input slot named by IPP (media-source, "auto",
// "manual" …) or by a PPD (InputSlot, "Auto", "Manual" …); 0 where unknown.
int binCodeForInputSlot(const QString& name);
