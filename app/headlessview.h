#pragma once

#include "model/documentview.h"

#include <QRect>
#include <QSize>

// The main window's place when the program works without one: the preview box
// has a panel of a width the caller picks, the window's place and size are
// kept for the settings files, and everything else the core shows goes
// nowhere.
class HeadlessView : public DocumentView
{
public:
    void setPanelWidth(int width) { m_panelWidth = width; }
    // Repaints lay out the print area only, until the sheet itself is wanted.
    void setDrawsPreview(bool draws) { m_drawsPreview = draws; }
    bool drawsPreview() const override { return m_drawsPreview; }
    // The preview box's size as the last layout set it.
    QSize previewSize() const { return m_previewSize; }

    void setPreviewSize(int width, int height) override { m_previewSize = QSize(width, height); }
    int previewPanelWidth() const override { return m_panelWidth; }
    // The screen the window would use, whatever screen (if any) is there.
    int screenDpi() const override { return 96; }

    QRect windowGeometry() const override { return m_window; }
    void setWindowGeometry(const QRect& geometry) override { m_window = geometry; }
    void moveWindow(int left, int top) override { m_window.moveTo(left, top); }

private:
    int m_panelWidth = 420;
    bool m_drawsPreview = false;
    QSize m_previewSize;
    // Where the window first stands.
    QRect m_window{0, 0, 640, 480};
};
