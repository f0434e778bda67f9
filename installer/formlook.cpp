/*
 * Walks all labels below a form, setting the font height before adjusting the size, because the
 * fitted size depends on the font.
 */
#include "installer/formlook.h"

#include <QLabel>

namespace setup {

void sizeLabels(QWidget* form) {
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QVariant pixels = label->property("pixelHeight");
        if (pixels.isValid()) {
            QFont f = label->font();
            f.setPixelSize(pixels.toInt());
            label->setFont(f);
        }
        label->adjustSize();
    }
}

} // namespace setup
