#pragma once

#include <QString>

// The desktop's clipboard, as far as the editor commands use it: text only.
namespace Clipboard {
bool hasText();
QString text();
void setText(const QString& text);
} // namespace Clipboard
