/*
 * Answers every dialog at once from queues the test filled, without opening a window. Each request
 * is written down before its answer is taken from the front of the queue, and an empty queue
 * mostly means the user cancelled. Hooks let a test act while a message box is up or during long
 * work.
 */
#include "tests/support/scripteddialogs.h"

#include "platform/printer.h"

Dialogs::Button ScriptedDialogs::message(Kind kind, const QString& text, int buttons)
{
    messages.append({kind, text, buttons});
    // Runs before the queue is looked at, so the hook can still queue the answer to this very box.
    if (onMessage)
        onMessage(messages.last());
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (defaultAnswer)
        return *defaultAnswer;
    // The order decides, not the bit values: a box offering No and Cancel gets No, one offering Ok
    // and Cancel gets Ok.
    for (Button b : {Button::Yes, Button::Ok, Button::No, Button::Cancel}) {
        if (buttons & static_cast<int>(b))
            return b;
    }
    return Button::Cancel;
}

QString ScriptedDialogs::openFileName(const FileRequest& request)
{
    openRequests.append(request);
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString ScriptedDialogs::saveFileName(const FileRequest& request)
{
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

void ScriptedDialogs::showNotice(const QString& title, const QString& text)
{
    notices.append(title + QStringLiteral(": ") + text);
}

QString ScriptedDialogs::inputText(const QString& title, const QString& prompt, const QString& initial)
{
    inputRequests.append(title + QStringLiteral(": ") + prompt + QStringLiteral(": ") + initial);
    // With no answer left the initial text comes back, so a cancelled box looks like an unchanged
    // one.
    return inputAnswers.isEmpty() ? initial : inputAnswers.takeFirst();
}

void ScriptedDialogs::setBusy(bool on)
{
    busy = on;
    // Counts calls, including those that repeat the current state.
    ++busyChanges;
}

void ScriptedDialogs::processEvents()
{
    ++processEventsCalls;
    if (onProcessEvents)
        onProcessEvents();
}

void ScriptedDialogs::keepPainted()
{
    ++keepPaintedCalls;
    if (onKeepPainted)
        onKeepPainted();
}

std::optional<ColorValue> ScriptedDialogs::chooseColor(ColorValue initial, CustomColorSlots&)
{
    colorRequests.append(initial);
    // A queued nullopt cancels just this one dialog and leaves later answers in place.
    return colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
}

std::optional<Dialogs::FontChoice> ScriptedDialogs::chooseFont(const FontRequest& request)
{
    fontRequests.append(request);
    return fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
}

bool ScriptedDialogs::setUpPrinter(Printer& printer)
{
    // Noted before the answer is known, so a cancelled setup is listed too.
    printerSetupLists.append(printer.printers());
    const std::optional<PrinterSetup> answer
        = printerAnswers.isEmpty() ? std::nullopt : printerAnswers.takeFirst();
    // Cancel returns before the printer is changed.
    if (!answer)
        return false;
    printer.setPrinterIndex(int(printer.printers().indexOf(answer->printer)));
    printer.setOrientation(answer->orientation);
    printer.setPaperSize(answer->paperCode);
    return true;
}
