#pragma once

class Document;
class HeadlessView;
class QIODevice;
class QImage;

// Makes the preview panel as wide as it must be for the preview box to come
// out `width` pixels wide on the current printer and print range: a landscape
// sheet fills the panel's width, a portrait one its height. Returns whether
// that width is reachable (a portrait box has no panel for every width).
bool FitPreviewPanel(Document& doc, HeadlessView& view, int width);

// The drawn preview, `width` pixels wide: the image as drawn when it is,
// otherwise scaled to that width with the box's proportions.
QImage PreviewImageOfWidth(const Document& doc, int width);

// Draws the preview box of the view and writes it into the device as a PNG
// picture `width` pixels wide. A large box is drawn and written a band of
// rows at a time, never whole: what it costs is drawing, not memory to be
// cleared. False when nothing or not all could be written.
bool WritePreviewPng(Document& doc, HeadlessView& view, int width, QIODevice& device);
