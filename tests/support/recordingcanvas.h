#pragma once

#include "platform/canvas.h"

#include <QRect>
#include <QString>
#include <QVector>
#include <functional>

// A drawing surface that records what is drawn on it and still draws it
// through its painter, if it has one. It can also answer text measurements
// with fixed figures instead of real font metrics.
class RecordingCanvas : public Canvas
{
public:
    struct TextCall
    {
        int x = 0;
        int y = 0;
        QString text;
        ColorValue color = 0;
        int height = 0; // the font's height as set (see CanvasFont)
        bool repeated = false; // drawn as one of many copies (setRepeatedText)
    };
    struct ShapeCall
    {
        enum class Kind
        {
            Rectangle,
            RoundRect,
            Ellipse,
            Fill
        };
        Kind kind = Kind::Rectangle;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int cornerWidth = 0;
        int cornerHeight = 0;
        PenKind pen = PenKind::Solid;
        int penWidth = 0;
        ColorValue penColor = 0;
        BrushKind brush = BrushKind::Solid;
        ColorValue brushColor = 0;
        double dashScale = 1;
    };
    // Width and height of a text at a font size in points.
    using Metrics = std::function<QSize(const QString& text, int points)>;

    RecordingCanvas(int dpiX = 600, int dpiY = 600);

    // Answers textWidth and textHeight from the function instead of the font.
    void setMetrics(Metrics metrics) { m_metrics = std::move(metrics); }
    // Every text measures width100 × height100 pixels at 100 points, scaled
    // linearly (and truncated) at other sizes.
    void setFixedMetrics(int width100, int height100);

    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;
    void textOut(int x, int y, const QString& text) override;
    void rectangle(int l, int t, int r, int b) override;
    void roundRect(int l, int t, int r, int b, int w, int h) override;
    void ellipse(int l, int t, int r, int b) override;
    void fillRect(const QRect& rect) override;

    QVector<TextCall> texts;
    QVector<ShapeCall> shapes;
    void clear()
    {
        texts.clear();
        shapes.clear();
    }

private:
    void recordShape(ShapeCall::Kind kind, int l, int t, int r, int b, int w = 0, int h = 0);

    Metrics m_metrics;
};
