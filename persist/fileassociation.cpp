/*
 * Runs the file association as one dialogue: a question, the change itself under a busy state,
 * then a message with the outcome.
 */
#include "persist/fileassociation.h"

#include "model/dialogs.h"
#include "platform/desktopassociation.h"

void MmvfKanrenClick(Dialogs& dialogs, const DesktopAssociation& association)
{
    using Button = Dialogs::Button;
    using Kind = Dialogs::Kind;
    // Any answer but Yes ends here, before anything is changed.
    if (dialogs.message(Kind::Confirmation, QStringLiteral("「*.mvf」ﾌｧｲﾙを「Mivro」に関連付けますか？"),
                        Button::Yes | Button::Cancel)
        != Button::Yes)
        return;

    dialogs.setBusy(true);
    const DesktopAssociation::Result result = association.apply();
    // Cleared before the result is looked at, so that neither message below opens in the busy
    // state.
    dialogs.setBusy(false);
    if (!result.ok) {
        dialogs.message(Kind::Error, result.message, static_cast<int>(Button::Ok));
        return;
    }
    dialogs.message(Kind::Information,
                    QStringLiteral("拡張子「mvf」を「Mivro」に関連付けました。\n"
                                   "これ以降「mvf」ﾌｧｲﾙをﾀﾞﾌﾞﾙｸﾘｯｸするだけで自動起動します。"),
                    static_cast<int>(Button::Ok));
}
