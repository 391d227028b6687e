#pragma once

#include "model/dialogs.h"

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Dialogs answered from a script: the answers are queued up front, and every
// question asked is written down.
class ScriptedDialogs : public Dialogs
{
public:
    struct Message
    {
        Kind kind;
        QString text;
        int buttons;
    };

    // Answers to message boxes, used in order. When they run out the answer is
    // defaultAnswer, or without one the first of Yes, Ok, No, Cancel offered.
    QList<Button> answers;
    std::optional<Button> defaultAnswer;
    // File names the open and save dialogs return, in order; none left: cancelled.
    QStringList openAnswers;
    QStringList saveAnswers;
    // Texts the input box returns, in order; none left: Cancel (the initial text).
    QStringList inputAnswers;
    // The tiling dialog's answer (nullopt: Cancel) and the list dialog's;
    // what they were shown is written down.
    std::optional<TileSettings> tileAnswer;
    ListChoice listAnswer = ListChoice::Cancel;
    QList<TileSettings> tileRequests;
    QStringList listRequests; // "file: pages"
    // Runs on every processEvents(), as pending window events would (a Cancel
    // button pressed during a long loop).
    std::function<void()> onProcessEvents;
    // Runs on every keepPainted(), where the window would repaint during long work.
    std::function<void()> onKeepPainted;
    // Runs on every message box, once it is written down and before it is
    // answered, as the window stands behind the box.
    std::function<void(const Message&)> onMessage;

    // Colours the colour dialog returns, in order; nothing (or none left):
    // cancelled. Font dialog answers likewise.
    QList<std::optional<ColorValue>> colorAnswers;
    QList<std::optional<FontChoice>> fontAnswers;
    // What the colour and font dialogs were opened on.
    QList<ColorValue> colorRequests;
    QList<FontRequest> fontRequests;

    // What the printer setup dialog chooses, in order: a printer of the list
    // by name, a paper code and an orientation; nothing (or none left): Cancel.
    struct PrinterSetup
    {
        QString printer;
        int paperCode = 9;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    };
    QList<std::optional<PrinterSetup>> printerAnswers;
    // The printers the setup dialog offered, each time it opened.
    QList<QStringList> printerSetupLists;

    // What was asked.
    QList<Message> messages;
    // Plain messages as "title: text".
    QStringList notices;
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    // Input boxes as "title: prompt: initial".
    QStringList inputRequests;
    bool busy = false;
    int busyChanges = 0;
    int processEventsCalls = 0;
    int keepPaintedCalls = 0;

    Button message(Kind kind, const QString& text, int buttons) override;
    QString openFileName(const FileRequest& request) override;
    QString saveFileName(const FileRequest& request) override;
    void showNotice(const QString& title, const QString& text) override;
    QString inputText(const QString& title, const QString& prompt, const QString& initial) override;
    std::optional<TileSettings> tileSettings(const TileSettings& initial, const PageMetrics& /*page*/,
                                             const TileSheetPainter& /*sheet*/) override
    {
        tileRequests.append(initial);
        return tileAnswer;
    }
    ListChoice signListChoice(const QString& list, int pages) override
    {
        listRequests.append(QStringLiteral("%1: %2").arg(list).arg(pages));
        return listAnswer;
    }
    std::optional<ColorValue> chooseColor(ColorValue initial, CustomColorSlots& slots) override;
    std::optional<FontChoice> chooseFont(const FontRequest& request) override;
    bool setUpPrinter(Printer& printer) override;
    void setBusy(bool on) override;
    void processEvents() override;
    void keepPainted() override;
};
