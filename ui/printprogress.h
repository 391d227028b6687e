#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The print window TForm2: which line is being drawn, and a Cancel button that
// only raises the cancel flag the print loops look at.
class PrintProgressWindow : public QDialog
{
    Q_OBJECT
public:
    PrintProgressWindow(bool& cancelFlag, QWidget* parent);

    // A line begins: the bar shows the share of lines begun, the label the
    // counter ("3 / 7 行"); the window is painted at once.
    void showProgress(int percent, const QString& counter);
    // The printer the sheet goes to, named under the counter.
    void setPrinterName(const QString& name);

    QLabel* label1() const { return m_label1; }
    QLabel* label2() const { return m_label2; }
    QLabel* printerLabel() const { return m_printer; }
    QProgressBar* progressBar() const { return m_bar; }
    QPushButton* cancelButton() const { return m_button; }

public Q_SLOTS:
    // Escape stands for the Cancel button, as in any dialog: it only raises
    // the flag, and the window stays until the job has noticed it. There is
    // no close box, and closing the window does nothing.
    void reject() override { m_cancelFlag = true; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool& m_cancelFlag;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_printer;
    QProgressBar* m_bar;
    QPushButton* m_button;
};
