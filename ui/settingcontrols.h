#pragma once

#include <QString>
#include <utility>

class Document;
class QWidget;
struct SettingRow;

// The controls of the settings table on the window's pages, found by their
// objectName under root. One function shows any row, one takes any row's
// value back, whatever the control's kind.

// The control shows the row's value (and a number box or scroll bar its
// range). Its signals stay quiet: showing a value is no user's change.
// False when root holds no such control.
bool ShowSettingInControl(QWidget& root, const Document& doc, const SettingRow& row);
// The same on the row's control itself.
void ShowSettingOnControl(QWidget& control, const Document& doc, const SettingRow& row);
// The value the control holds now goes into the document, by the row.
void TakeSettingFromControl(QWidget& root, Document& doc, const SettingRow& row);
// The range a number box or scroll bar of the row takes: the field's limits
// now, or from 0 without a limit where the field has none.
std::pair<int, int> ControlRange(const Document& doc, const SettingRow& row);
