#pragma once

#include "model/dialogs.h"

#include <QDialog>

class ColorList;
class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

// The font dialog of the font button: face (the printer's scalable faces),
// style, size, underline, strike-out and colour, with a sample.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    FontDialog(const Dialogs::FontRequest& request, QWidget* parent = nullptr);

    Dialogs::FontChoice choice() const;

private:
    void showSample();

    QListWidget* m_faces = nullptr;
    QListWidget* m_styles = nullptr;
    QSpinBox* m_size = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    ColorList* m_color = nullptr;
    QLabel* m_sample = nullptr;
    // The colour the dialog opened with, where it is none of the list's.
    ColorValue m_otherColor = 0;
};
