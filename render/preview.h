#pragma once

class Document;

// Draws the whole sheet, as the printer will print it, into doc.previewImage
// (the preview box), and refreshes the scale labels, the font name box and the
// editor status. Does nothing while doc.RepaintSuppressed is set.
void RenderPreview(Document& doc);
