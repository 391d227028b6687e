#pragma once

class Document;
class HeadlessView;
class QImage;

// Makes the preview panel as wide as it must be for the preview box to come
// out `width` pixels wide on the current printer and print range: a landscape
// sheet fills the panel's width, a portrait one its height. Returns whether
// that width is reachable (a portrait box has no panel for every width).
bool FitPreviewPanel(Document& doc, HeadlessView& view, int width);

// The drawn preview, `width` pixels wide: the image as drawn when it is,
// otherwise scaled to that width with the box's proportions.
QImage PreviewImageOfWidth(const Document& doc, int width);
