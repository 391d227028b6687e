/*
 * Carries settings between the document and the widgets that show them, driven by rows of the
 * settings table. A row names its widget and its kind, and the kind picks the branch in both
 * directions. ShowSettingInControl finds the widget and hands it to ShowSettingOnControl;
 * TakeSettingFromControl reads it back through SetSettingValue or SetSettingText. A row whose
 * widget is not found under the root is skipped.
 */
#include "ui/settingcontrols.h"

#include "model/document.h"
#include "model/settingstable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <limits>

namespace {

// Finds the items by object name, from 0 up to the first gap: the group "hani" gives haniItem0,
// haniItem1 and so on. The place in the list is the setting's value, so a missing number would cut
// off the items after it.
QList<QRadioButton*> radioItems(QWidget& group)
{
    QList<QRadioButton*> items;
    for (int i = 0;; ++i) {
        auto* item
            = group.findChild<QRadioButton*>(QStringLiteral("%1Item%2").arg(group.objectName()).arg(i));
        if (!item)
            return items;
        items.append(item);
    }
}

// The four style boxes in the order of the style bits.
QList<QCheckBox*> styleBoxes(QWidget& group)
{
    // The boxes come in the order the group holds its children, so adding them in another order
    // would change which bit each one stands for.
    return group.findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly);
}

} // namespace

std::pair<int, int> ControlRange(const Document& doc, const SettingRow& row)
{
    int minimum = row.minimum;
    int maximum = row.maximum;
    // For these two kinds the bounds held in the document replace the row's. std::get throws when
    // the field has another type, so a row's kind and field must agree.
    if (row.kind == SettingKind::NumberBox) {
        const SpinEdit& box = doc.settings.*std::get<SpinEdit DocumentSettings::*>(row.field);
        minimum = box.minValue;
        maximum = box.maxValue;
    } else if (row.kind == SettingKind::ScrollBar) {
        const ScrollBar& bar = doc.settings.*std::get<ScrollBar DocumentSettings::*>(row.field);
        minimum = bar.minValue;
        maximum = bar.maxValue;
    }
    // Equal bounds count as no limit: 0 and 0 give 0 up to the largest int, and so do 5 and 5.
    if (minimum == maximum)
        return {0, std::numeric_limits<int>::max()};
    return {minimum, maximum};
}

bool ShowSettingInControl(QWidget& root, const Document& doc, const SettingRow& row)
{
    QWidget* control = root.findChild<QWidget*>(QLatin1String(row.control));
    if (!control)
        return false;
    ShowSettingOnControl(*control, doc, row);
    return true;
}

void ShowSettingOnControl(QWidget& widget, const Document& doc, const SettingRow& row)
{
    QWidget* control = &widget;
    // Without this, a handler connected to the widget would take the shown value back as if the
    // user had entered it. Radio items and style boxes send signals of their own, so they are
    // blocked one by one below.
    const QSignalBlocker quiet(control);
    const int value = static_cast<int>(SettingValue(doc, row));
    switch (row.kind) {
    case SettingKind::RadioGroup: {
        const QList<QRadioButton*> items = radioItems(*control);
        // A value without an item, such as -1, leaves the whole group unchecked.
        for (int i = 0; i < items.size(); ++i) {
            const QSignalBlocker quietItem(items[i]);
            // No choice: no item checked, which an exclusive group does not allow.
            items[i]->setAutoExclusive(false);
            items[i]->setChecked(i == value);
            items[i]->setAutoExclusive(true);
        }
        break;
    }
    case SettingKind::ListIndex:
        if (auto* box = qobject_cast<QComboBox*>(control))
            box->setCurrentIndex(value);
        break;
    case SettingKind::NumberBox:
        if (auto* box = qobject_cast<QSpinBox*>(control)) {
            const auto [minimum, maximum] = ControlRange(doc, row);
            // The range goes first because setValue clamps to the range in force: under an old
            // range of 0 to 10, a value of 50 would end as 10.
            box->setRange(minimum, maximum);
            box->setValue(value);
        }
        break;
    case SettingKind::ScrollBar:
        if (auto* bar = qobject_cast<QScrollBar*>(control)) {
            const auto [minimum, maximum] = ControlRange(doc, row);
            bar->setRange(minimum, maximum);
            bar->setValue(value);
        }
        break;
    case SettingKind::CheckBox:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(value != 0);
        break;
    case SettingKind::StyleBoxes: {
        const QList<QCheckBox*> boxes = styleBoxes(*control);
        for (int bit = 0; bit < boxes.size(); ++bit) {
            const QSignalBlocker quietBox(boxes[bit]);
            // Bit n belongs to box n: the value 5 (1 + 4) checks the first and the third box.
            boxes[bit]->setChecked(value & (1 << bit));
        }
        break;
    }
    case SettingKind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(SettingText(doc, row));
        break;
    case SettingKind::Label:
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(SettingText(doc, row));
        break;
    case SettingKind::Color:
        break; // a colour button shows no value
    }
}

void TakeSettingFromControl(QWidget& root, Document& doc, const SettingRow& row)
{
    QWidget* control = root.findChild<QWidget*>(QLatin1String(row.control));
    if (!control)
        return;
    switch (row.kind) {
    case SettingKind::RadioGroup: {
        const QList<QRadioButton*> items = radioItems(*control);
        // Stays -1 when no item is checked, which shows again as an empty choice.
        int chosen = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i]->isChecked())
                chosen = i;
        }
        SetSettingValue(doc, row, chosen);
        break;
    }
    case SettingKind::ListIndex:
        if (auto* box = qobject_cast<QComboBox*>(control))
            SetSettingValue(doc, row, box->currentIndex());
        break;
    case SettingKind::NumberBox:
        // The box keeps the text typed, as the setting does.
        if (auto* box = qobject_cast<QSpinBox*>(control))
            SetSettingText(doc, row, box->cleanText());
        break;
    case SettingKind::ScrollBar:
        if (auto* bar = qobject_cast<QScrollBar*>(control))
            SetSettingValue(doc, row, bar->value());
        break;
    case SettingKind::CheckBox:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            SetSettingValue(doc, row, box->isChecked() ? 1 : 0);
        break;
    case SettingKind::StyleBoxes: {
        const QList<QCheckBox*> boxes = styleBoxes(*control);
        // The reverse of showing: the first and fourth box checked give 1 + 8 = 9.
        int bits = 0;
        for (int bit = 0; bit < boxes.size(); ++bit) {
            if (boxes[bit]->isChecked())
                bits |= 1 << bit;
        }
        SetSettingValue(doc, row, bits);
        break;
    }
    case SettingKind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            SetSettingText(doc, row, edit->text());
        break;
    case SettingKind::Label:
    case SettingKind::Color:
        break; // nothing the user edits
    }
}
