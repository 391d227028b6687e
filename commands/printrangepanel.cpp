#include "commands/printrangepanel.h"

#include "commands/printrangemode.h"
#include "layout/linefitting.h"
#include "model/document.h"
#include "model/documentview.h"
#include "render/preview.h"

#include <Qt>

namespace {

constexpr int SizeMode = 3;

// Enter in a millimetre box: the new value takes effect now.
bool millimetreBoxKeyDown(Document& doc, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    RenderPreview(doc);
    doc.view().focusNextControl();
    return true;
}

} // namespace

void haniClick(Document& doc)
{
    ApplyPrintRangeMode(doc);
}

void haniCClick(Document& doc)
{
    if (doc.settings.hani == SizeMode)
        RenderPreview(doc);
}

bool haniYKeyDown(Document& doc, int key)
{
    return millimetreBoxKeyDown(doc, key);
}

bool haniwKeyDown(Document& doc, int key)
{
    return millimetreBoxKeyDown(doc, key);
}

void SEpointChange(Document& doc)
{
    const QString a = QStringLiteral("a");
    const int reference = FitLineSize(doc, a, 100);
    // An empty box or one without a number counts as one point.
    const int points = doc.settings.SEpoint.number().value_or(1);
    doc.setLabel(QStringLiteral("LpointH"), QStringLiteral("%1 mm").arg(TextHeightMm(doc, a, points)));
    doc.setLabel(QStringLiteral("Lpoint"), QStringLiteral("参考＝ %1 p").arg(reference));
    RenderPreview(doc);
}
