#include "installer/formlook.h"

#include <QLabel>
#include <QScreen>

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

void centreOnScreen(QWidget* form) {
    const QScreen* screen = form->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    form->move(area.x() + (area.width() - form->width()) / 2,
               area.y() + (area.height() - form->height()) / 2);
}

} // namespace setup
