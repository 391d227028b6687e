#pragma once

#include <QString>
#include <optional>

// The value holders of the document's settings. Each mirrors how its control
// keeps its value, because the rules that read the settings depend on it: a
// number box keeps the text the user typed, a scroll bar keeps a position
// between a minimum and a maximum.

// A number box with up and down arrows. Its text is the setting; value()
// reads it the way the box itself does.
struct SpinEdit
{
    QString text;
    int minValue = 0;
    int maxValue = 0; // equal to minValue: no range

    // The text as an integer: a text that is no integer gives the minimum;
    // with a range the result is clamped to it.
    int value() const;
    // The text as an integer, unclamped; nullopt when it is no integer.
    std::optional<int> number() const;
    // Writes the value as decimal text, clamped to the range when there is one.
    void setValue(int v);
    bool hasRange() const { return minValue != maxValue; }
    int clamp(int v) const;
};

// A scroll bar: a position between minimum and maximum.
struct ScrollBar
{
    int position = 0;
    int minValue = 0;
    int maxValue = 100;

    // Sets the position, clamped to the range.
    void setPosition(int p);
};
