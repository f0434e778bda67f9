// The look of the installer's forms: labels size themselves to their text
// (a label with the dynamic property "pixelHeight" gets that character
// height).
#pragma once

#include <QWidget>

namespace setup {

void sizeLabels(QWidget* form);

} // namespace setup
