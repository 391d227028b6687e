#include "render/preview.h"

#include "layout/linefitting.h"
#include "layout/pagegeometry.h"
#include "model/dialogs.h"
#include "model/document.h"
#include "model/documentfont.h"
#include "model/documenttext.h"
#include "model/documentview.h"
#include "model/rounding.h"
#include "platform/largeimage.h"
#include "platform/printer.h"
#include "render/sheetpainter.h"
#include "render/target.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr ColorValue White = 0x00FFFFFF;
constexpr ColorValue Black = 0x00000000;

QString percentLabel(double share)
{
    return QString::number(roundHalfEven(share * 100.0)) + QLatin1Char('%');
}

// The three scale labels of the style and frame panels.
void updateScaleLabels(Document& doc)
{
    const DocumentSettings& s = doc.settings;
    const auto maximum = [](const ScrollBar& bar) { return bar.maxValue <= 0 ? 100 : bar.maxValue; };
    const int cbaiMax = maximum(s.cbai);
    doc.setLabel(QStringLiteral("Lbai2"), percentLabel(double(s.cbai.position) / cbaiMax));
    const int cbaiHMax = maximum(s.cbaiH);
    doc.setLabel(QStringLiteral("LbaiH"), percentLabel(double(cbaiHMax - s.cbaiH.position) / cbaiHMax));
    const int wakusetMax = maximum(s.wakuset);
    doc.setLabel(QStringLiteral("Lwakuset2"), percentLabel(double(s.wakuset.position) / wakusetMax));
}

// The screen's pixel ratio the box is drawn at.
double previewRatio(const Document& doc)
{
    return doc.previewPixelRatio > 0.0 ? doc.previewPixelRatio : 1.0;
}

// Makes doc.previewImage the size of the box at the screen's pixel ratio;
// the image is reused while its size stays.
void preparePreviewImage(Document& doc)
{
    const double ratio = previewRatio(doc);
    const QSize device = PreviewDeviceSize(doc);
    if (doc.previewImage.size() != device || doc.previewImage.devicePixelRatio() != ratio) {
        doc.previewImage = LargeImage(device, QImage::Format_RGB32);
        doc.previewImage.setDevicePixelRatio(ratio);
    }
}

// The text of the sheet: an empty text is laid out as one line holding a
// space, so that the sheet shows where the text would stand (and an
// underline shows); the editor itself keeps no text, and the frame closes on
// the print area.
QStringList sheetLines(const Document& doc)
{
    const QStringList& text = doc.settings.Memo1;
    return TextIsEmpty(text) ? QStringList{QStringLiteral(" ")} : text;
}

// The white box and the sheet on it, with the painter, which draws on the
// preview box or on a band of its rows.
void drawSheet(Document& doc, QPainter& painter, const QStringList& lines, const TextExtents& extents)
{
    Canvas& preview = doc.previewCanvas;
    const Target target{Target::Kind::Preview, preview};
    preview.setPainter(&painter);

    preview.setPen(PenKind::Solid, 1, White);
    preview.setBrush(BrushKind::Solid, White);
    preview.rectangle(0, 0, doc.previewSize.width(), doc.previewSize.height());
    preview.setPen(preview.penKind(), preview.penWidth(), Black);

    SheetSteps noSteps;
    PaintSheet(doc, target, lines, extents, noSteps);
    preview.setPainter(nullptr);
}

} // namespace

PreviewBands::PreviewBands(Document& doc)
    : m_doc(doc)
    , m_lines(sheetLines(doc))
{
    ApplyDocumentFont(doc);
    m_extents = MeasureTextExtents(doc, m_lines);
}

QSize PreviewDeviceSize(const Document& doc)
{
    const double ratio = previewRatio(doc);
    const QSize box(std::max(1, doc.previewSize.width()), std::max(1, doc.previewSize.height()));
    return {std::max(1, int(std::ceil(box.width() * ratio))),
            std::max(1, int(std::ceil(box.height() * ratio)))};
}

void PreviewBands::draw(QImage& band, int top)
{
    const double ratio = previewRatio(m_doc);
    band.setDevicePixelRatio(ratio);
    QPainter painter(&band);
    painter.translate(0, -top / ratio);
    // The band before left the last line's face and colour.
    ApplyDocumentFont(m_doc);
    drawSheet(m_doc, painter, m_lines, m_extents);
}

void RenderPreview(Document& doc)
{
    if (doc.RepaintSuppressed)
        return;

    DocumentSettings& s = doc.settings;
    Canvas& measuring = doc.printer().canvas();
    Canvas& preview = doc.previewCanvas;
    const QStringList lines = sheetLines(doc);

    // Text across in horizontal pixels, down in vertical ones; the preview's
    // text takes the same proportions, as the sheet it shows does.
    const PrinterDpi dpi = PrinterResolution(doc);
    measuring.setResolution(dpi.x, dpi.y);
    preview.setResolution(dpi.x, dpi.y);

    if (s.penwidth.text.isEmpty())
        s.penwidth.text = QStringLiteral("1");

    // Also sizes the box; a repaint it sets off nested runs to its end here.
    ComputePrintArea(doc, PreviewSideInPanel(doc.view().previewPanelWidth()));
    if (!doc.view().drawsPreview())
        return;

    preparePreviewImage(doc);
    ApplyDocumentFont(doc);
    const TextExtents extents = MeasureTextExtents(doc, lines);
    {
        QPainter painter(&doc.previewImage);
        drawSheet(doc, painter, lines, extents);
    }
    doc.view().previewImageChanged();

    const QString& fontName = s.Font.Name;
    doc.view().showFontNameInList(doc.printer().fonts().contains(fontName) ? fontName : QString());
    updateScaleLabels(doc);
    doc.dialogs().setBusy(false);
    doc.view().updateEditorStatus();
}
