#pragma once

#include "render/printprogress.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// A progress display that writes down what a print job showed, in order:
// "begin", "line(2,4,50,2 / 4 行)", "events", "controls(off)", "end".
class RecordingProgress : public PrintProgress
{
public:
    struct Line
    {
        int line;
        int count;
        int percent;
        QString label;
    };

    QStringList calls;
    QList<Line> lines;
    bool controlsEnabled = true;
    int eventRounds = 0;
    // Runs when pending events get their turn, with the round's number from
    // 1: the place where a test presses Cancel.
    std::function<void(int round)> onProcessEvents;
    // Runs when a line starts.
    std::function<void(int line)> onLineStarted;

    int count(const QString& name) const
    {
        int n = 0;
        for (const QString& c : calls)
            n += (c == name || c.startsWith(name + QLatin1Char('('))) ? 1 : 0;
        return n;
    }

    void begin() override { calls << QStringLiteral("begin"); }
    void lineStarted(int line, int count, int percent, const QString& label) override
    {
        lines.append({line, count, percent, label});
        calls << QStringLiteral("line(%1,%2,%3,%4)").arg(line).arg(count).arg(percent).arg(label);
        if (onLineStarted)
            onLineStarted(line);
    }
    void processEvents() override
    {
        calls << QStringLiteral("events");
        ++eventRounds;
        if (onProcessEvents)
            onProcessEvents(eventRounds);
    }
    void setControlsEnabled(bool enabled) override
    {
        controlsEnabled = enabled;
        calls << (enabled ? QStringLiteral("controls(on)") : QStringLiteral("controls(off)"));
    }
    void end() override { calls << QStringLiteral("end"); }
};
