#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class QPushButton;

// The box PaintBox2 of the colour sample: the sheet, drawn again at its
// current size whenever it is painted or clicked.
class ColorSampleBox : public QWidget
{
    Q_OBJECT
public:
    explicit ColorSampleBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// The window TForm7: the colour and pattern sample on the screen.
class ColorSampleWindow : public QDialog
{
    Q_OBJECT
public:
    // showHelp opens the help topic of a context number (F1).
    ColorSampleWindow(QWidget* parent, std::function<void(int)> showHelp = {});

    ColorSampleBox* paintBox() const { return m_box; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ColorSampleBox* m_box;
    QPushButton* m_close;
    std::function<void(int)> m_showHelp;
};
