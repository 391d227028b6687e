/*
 * Holds the font, placing and help lookup helpers that work on whatever widget they are given and
 * keep no state.
 */
#include "samples/samplewindowhelp.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

QFont SampleWindows::pixelFont(const QString& face, int pixels)
{
    QFont font(face);
    font.setPixelSize(pixels);
    return font;
}

void SampleWindows::centre(QWidget* window)
{
    if (QScreen* screen = window->screen()) {
        // The frame includes the title bar, so the window is centred with its decoration.
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

int SampleWindows::helpContextAt(QWidget* window)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        // A widget without the property reads as 0, which counts as having no context.
        const int context = w->property("helpContext").toInt();
        if (context != 0)
            return context;
        if (w == window)
            break;
    }
    return window->property("helpContext").toInt();
}
