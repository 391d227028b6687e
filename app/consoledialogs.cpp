/*
 * Answers the program's dialogs without a user: message() writes the text and picks a button at
 * once, and the file dialogs return an empty name.
 */
#include "app/consoledialogs.h"

#include "app/consoleoutput.h"

namespace {

QString title(Dialogs::Kind kind)
{
    switch (kind) {
    case Dialogs::Kind::Warning:
        return QStringLiteral("警告");
    case Dialogs::Kind::Error:
        return QStringLiteral("ｴﾗｰ");
    case Dialogs::Kind::Information:
        return QStringLiteral("情報");
    case Dialogs::Kind::Confirmation:
        return QStringLiteral("確認");
    }
    return {};
}

} // namespace

Dialogs::Button ConsoleDialogs::message(Kind kind, const QString& text, int buttons)
{
    writeLine(m_stream, QStringLiteral("mivro: %1: %2").arg(title(kind), text));
    // The order makes the choice, and buttons is a bit mask: Yes with No gives No, Ok with Cancel
    // gives Cancel.
    for (Button answer : {Button::No, Button::Cancel, Button::Ok, Button::Yes}) {
        if (buttons & static_cast<int>(answer))
            return answer;
    }
    return Button::Cancel;
}

QString ConsoleDialogs::openFileName(const FileRequest& /*request*/)
{
    return {};
}

QString ConsoleDialogs::saveFileName(const FileRequest& /*request*/)
{
    return {};
}
