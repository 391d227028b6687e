/*
 * Notes each drawing call together with the pen, brush or font in force, then hands it to Canvas
 * to be drawn. Text measurements come from the metrics function when one is set and from Canvas
 * otherwise, so layouts can be tested without depending on installed fonts.
 */
#include "tests/support/recordingcanvas.h"

#include <cmath>

RecordingCanvas::RecordingCanvas(int dpiX, int dpiY)
    : Canvas(dpiX, dpiY)
{ }

void RecordingCanvas::setFixedMetrics(int width100, int height100)
{
    // With width100 = 55, a text at 10 points measures 5.5, truncated to 5, whatever it says.
    m_metrics = [width100, height100](const QString&, int points) {
        return QSize(int(std::trunc(double(width100) * points / 100)),
                     int(std::trunc(double(height100) * points / 100)));
    };
}

int RecordingCanvas::textWidth(const QString& text)
{
    return m_metrics ? m_metrics(text, fontSize()).width() : Canvas::textWidth(text);
}

int RecordingCanvas::textHeight(const QString& text)
{
    return m_metrics ? m_metrics(text, fontSize()).height() : Canvas::textHeight(text);
}

void RecordingCanvas::textOut(int x, int y, const QString& text)
{
    texts.append({x, y, text, font().color, font().height, repeatedText()});
    Canvas::textOut(x, y, text);
}

void RecordingCanvas::recordShape(ShapeCall::Kind kind, int l, int t, int r, int b, int w, int h)
{
    // Pen and brush are copied now, so later changes to the canvas leave the entry as it was.
    shapes.append(
        {kind, l, t, r, b, w, h, penKind(), penWidth(), penColor(), brushKind(), brushColor(), dashScale()});
}

void RecordingCanvas::rectangle(int l, int t, int r, int b)
{
    recordShape(ShapeCall::Kind::Rectangle, l, t, r, b);
    Canvas::rectangle(l, t, r, b);
}

void RecordingCanvas::roundRect(int l, int t, int r, int b, int w, int h)
{
    recordShape(ShapeCall::Kind::RoundRect, l, t, r, b, w, h);
    Canvas::roundRect(l, t, r, b, w, h);
}

void RecordingCanvas::ellipse(int l, int t, int r, int b)
{
    recordShape(ShapeCall::Kind::Ellipse, l, t, r, b);
    Canvas::ellipse(l, t, r, b);
}

void RecordingCanvas::fillRect(const QRect& rect)
{
    // QRect::right() is left + width - 1, so the edges are summed instead: left 10 and width 5
    // record right 15, not 14.
    recordShape(ShapeCall::Kind::Fill, rect.left(), rect.top(), rect.left() + rect.width(),
                rect.top() + rect.height());
    Canvas::fillRect(rect);
}
