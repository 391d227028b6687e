#pragma once

#include <QStringList>

class Document;
struct Target;
struct TextExtents;

// What the sheet painter lets its caller do between the steps of a sheet:
// the print job shows its progress and notices a Cancel here; the preview
// does nothing.
class SheetSteps
{
public:
    virtual ~SheetSteps() = default;
    // Line `line` of `count` (from 1) is about to be painted.
    virtual void lineStarted(int /*line*/, int /*count*/) { }
    // After the background and frame, and after every line: false stops the
    // sheet there.
    virtual bool carryOn() { return true; }
    // Whether the settings may change between two steps (the panels stay
    // usable while a job runs), so that the line table is fitted before every
    // line rather than once.
    virtual bool settingsMayChange() const { return false; }
};

// Paints background, frame and every line of the sheet on the target, the
// lines laid out within `extents`. The target's surface has its font and the
// sheet its print area already. False when a step said to stop.
bool PaintSheet(Document& doc, const Target& target, const QStringList& lines, const TextExtents& extents,
                SheetSteps& steps);
