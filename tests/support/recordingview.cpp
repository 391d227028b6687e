/*
 * Turns each call from the core into a line of text in calls, after storing the state that came
 * with it, if the view keeps any. All overrides here end in record(), which also runs the test's
 * hook. Tests then ask count() and indexOf() which calls came and in what order.
 */
#include "tests/support/recordingview.h"

#include "model/editorstatus.h"

namespace {
// The parenthesis must follow the name directly, so "setPreview" does not match
// "setPreviewSize(10,20)". The size check keeps the index within the text.
bool isCallOf(const QString& call, const QString& name)
{
    return call == name || (call.startsWith(name) && call.size() > name.size() && call[name.size()] == u'(');
}
} // namespace

int RecordingView::count(const QString& name) const
{
    int n = 0;
    for (const QString& call : calls) {
        if (isCallOf(call, name))
            ++n;
    }
    return n;
}

// Given a full text such as "moveWindow(0,0)", it finds only a call with those arguments; a bare
// name finds the first with any.
int RecordingView::indexOf(const QString& nameOrCall) const
{
    for (int i = 0; i < calls.size(); ++i) {
        if (isCallOf(calls[i], nameOrCall))
            return i;
    }
    return -1;
}

// The text is appended before the hook runs, so the hook finds its own call in the list. Calls the
// hook triggers land after it.
void RecordingView::record(const QString& call)
{
    calls.append(call);
    if (onCall)
        onCall(call);
}

// The state is stored before record(), so onCall already sees the new value; the other setters
// keep the same order.
void RecordingView::setPreviewVisible(bool visible)
{
    previewVisible = visible;
    record(QStringLiteral("setPreviewVisible(%1)").arg(visible ? u"true" : u"false"));
}

void RecordingView::setPreviewSize(int width, int height)
{
    previewSize = QSize(width, height);
    record(QStringLiteral("setPreviewSize(%1,%2)").arg(width).arg(height));
}

// Leaves geometry alone, so windowGeometry() goes on answering the rectangle set last.
void RecordingView::moveWindow(int left, int top)
{
    windowPosition = QPoint(left, top);
    record(QStringLiteral("moveWindow(%1,%2)").arg(left).arg(top));
}

void RecordingView::setWindowGeometry(const QRect& rect)
{
    geometry = rect;
    // Written as left, top, width and height, not as two corners.
    record(QStringLiteral("setWindowGeometry(%1,%2,%3,%4)")
               .arg(rect.left())
               .arg(rect.top())
               .arg(rect.width())
               .arg(rect.height()));
}

void RecordingView::labelChanged(const QString& name, const QString& text)
{
    labels[name] = text;
    // Both arguments go into one arg() call, so a percent sign followed by a digit in the name is
    // not taken for a placeholder.
    record(QStringLiteral("labelChanged(%1,%2)").arg(name, text));
}

void RecordingView::statusFileNameChanged(const QString& text)
{
    statusFileName = text;
    record(QStringLiteral("statusFileNameChanged(%1)").arg(text));
}

void RecordingView::showTextPage()
{
    record(QStringLiteral("showTextPage"));
}

void RecordingView::syncIndicators()
{
    record(QStringLiteral("syncIndicators"));
}

void RecordingView::selectFontName(const QString& name)
{
    selectedFontName = name;
    record(QStringLiteral("selectFontName(%1)").arg(name));
}

// An empty name empties fontBoxText and is recorded as "showFontNameInList()", which count() still
// finds by name.
void RecordingView::showFontNameInList(const QString& nameOrEmpty)
{
    fontBoxText = nameOrEmpty;
    record(QStringLiteral("showFontNameInList(%1)").arg(nameOrEmpty));
}

void RecordingView::previewImageChanged()
{
    record(QStringLiteral("previewImageChanged"));
}

void RecordingView::syncFontControls()
{
    record(QStringLiteral("syncFontControls"));
}

void RecordingView::syncLinePanel()
{
    record(QStringLiteral("syncLinePanel"));
}

void RecordingView::syncLineGrid()
{
    record(QStringLiteral("syncLineGrid"));
}

void RecordingView::printRangeLimitsChanged()
{
    record(QStringLiteral("printRangeLimitsChanged"));
}

void RecordingView::haniCSwitchedOff()
{
    record(QStringLiteral("haniCSwitchedOff"));
}

void RecordingView::settingChanged(const QString& control)
{
    record(QStringLiteral("settingChanged(%1)").arg(control));
}

// Only notes the request; it does not lead to editorStatusChanged() by itself.
void RecordingView::updateEditorStatus()
{
    record(QStringLiteral("updateEditorStatus"));
}

void RecordingView::textReplaced()
{
    record(QStringLiteral("textReplaced"));
}

void RecordingView::editorStatusChanged(const EditorStatus& status)
{
    // Flattened to one text, so a test compares a single string and needs no EditorStatus of its
    // own.
    editorStatus = QStringLiteral("%1|%2|%3").arg(status.lineCount, status.position, status.mode);
    record(QStringLiteral("editorStatusChanged(%1)").arg(editorStatus));
}

void RecordingView::setPreviewPanelVisible(bool visible)
{
    previewPanelVisible = visible;
    record(QStringLiteral("setPreviewPanelVisible(%1)").arg(visible ? u"true" : u"false"));
}

void RecordingView::printRangeControlsEnabled(bool margins, bool size, bool point)
{
    // The flags read on or off, as in "printRangeControlsEnabled(on,off,on)", while the visibility
    // calls write true or false. They are kept only in the call text.
    auto flag = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    record(QStringLiteral("printRangeControlsEnabled(%1,%2,%3)").arg(flag(margins), flag(size), flag(point)));
}

void RecordingView::focusNextControl()
{
    record(QStringLiteral("focusNextControl"));
}

// The control comes first and the page second, as in the parameters.
void RecordingView::focusControlOnPage(const QString& control, const QString& page)
{
    record(QStringLiteral("focusControlOnPage(%1,%2)").arg(control, page));
}

void RecordingView::closeHelp()
{
    record(QStringLiteral("closeHelp"));
}
