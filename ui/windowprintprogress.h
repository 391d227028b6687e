#pragma once

#include "render/printprogress.h"

class MainWindow;

// A print job's progress as the main window shows it: the print window with
// its counter, bar and Cancel button, and the menus, big buttons and editor
// disabled while the job runs. The PDF printer asks for its file here.
class WindowPrintProgress : public PrintProgress
{
public:
    explicit WindowPrintProgress(MainWindow& window);

    void begin() override;
    void setHeading(const QString& text) override;
    void lineStarted(int line, int count, int percent, const QString& label) override;
    void processEvents() override;
    void setControlsEnabled(bool enabled) override;
    void end() override;
    bool asksForOutputFile() const override { return true; }

private:
    MainWindow& m_window;
};
