#pragma once

#include "model/dialogs.h"

#include <QElapsedTimer>

class QWidget;

// The program's questions and messages as the window's modal dialogs.
class WidgetDialogs : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget* parent);

    Button message(Kind kind, const QString& text, int buttons) override;
    QString openFileName(const FileRequest& request) override;
    QString saveFileName(const FileRequest& request) override;
    void showNotice(const QString& title, const QString& text) override;
    QString inputText(const QString& title, const QString& prompt, const QString& initial) override;
    std::optional<TileSettings> tileSettings(const TileSettings& initial, const PageMetrics& page,
                                             const TileSheetPainter& sheet) override;
    ListChoice signListChoice(const QString& list, int pages) override;
    std::optional<ColorValue> chooseColor(ColorValue initial, CustomColorSlots& slots) override;
    std::optional<FontChoice> chooseFont(const FontRequest& request) override;
    bool setUpPrinter(Printer& printer) override;
    void setBusy(bool busy) override;
    void processEvents() override;
    void keepPainted() override;

    // The title of a message box of this kind: "警告", "ｴﾗｰ", "情報", "確認".
    static QString title(Kind kind);
    // The caption of a button: "はい(&Y)", "いいえ(&N)", "OK", "ｷｬﾝｾﾙ".
    static QString buttonText(Button button);

private:
    QWidget* m_parent;
    // The folder of the file last chosen in a file dialog.
    QString m_lastFolder;
    // When the window was last given its repaints during long work.
    QElapsedTimer m_painted;
};
