// The look of the installer's forms: labels size themselves to their text
// (a label with the dynamic property "pixelHeight" gets that character
// height), and the forms stand in the middle of the screen.
#pragma once

#include <QWidget>

namespace setup {

void sizeLabels(QWidget* form);
void centreOnScreen(QWidget* form);

} // namespace setup
