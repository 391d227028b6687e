#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

// The window TForm5: every printer font with a sample text in it, listed
// when "表示(&D)" is pressed.
class FontSampleWindow : public QDialog
{
    Q_OBJECT
public:
    // fonts: the printer's font list, read each time the list is filled.
    // showHelp opens the help topic of a context number (F1).
    FontSampleWindow(std::function<QStringList()> fonts, QWidget* parent,
                     std::function<void(int)> showHelp = {});

    // Button1Click: the font names and samples into the list.
    void Button1Click();

    QLineEdit* sampleEdit() const { return m_edit; }
    QSpinBox* sizeEdit() const { return m_size; }
    QPushButton* showButton() const { return m_show; }
    QTextEdit* list() const { return m_list; }
    QLabel* progressPanel() const { return m_progress; }
    QPushButton* closeButton() const { return m_close; }

public Q_SLOTS:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<QStringList()> m_fonts;
    std::function<void(int)> m_showHelp;
    QLineEdit* m_edit;
    QSpinBox* m_size;
    QPushButton* m_show;
    QTextEdit* m_list;
    QLabel* m_progress;
    QPushButton* m_close;
};
