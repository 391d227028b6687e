#include "commands/colordialog.h"

#include "model/document.h"

std::optional<ColorValue> ChooseColor(Document& doc)
{
    Dialogs::CustomColorSlots slots = doc.customColorSlots;
    const std::optional<ColorValue> chosen = doc.dialogs().chooseColor(doc.colorDialogColor, slots);
    // The custom colours the user made stay with the document, cancelled or not,
    // as the dialog keeps its own list.
    doc.customColorSlots = slots;
    if (chosen)
        doc.colorDialogColor = *chosen;
    return chosen;
}
