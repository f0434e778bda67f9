#include "classlib/panel.h"

#include <QPainter>
#include <QPalette>

namespace classlib {

namespace {

// Draws a one-pixel bevel along the inside of `r` and returns the rectangle
// inside it (unchanged for None).
QRect drawBevel(QPainter& p, const QRect& r, Panel::Bevel bevel, const QPalette& palette) {
    if (bevel == Panel::None)
        return r;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    const QColor& topLeft = bevel == Panel::Raised ? light : dark;
    const QColor& bottomRight = bevel == Panel::Raised ? dark : light;
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    return r.adjusted(1, 1, -1, -1);
}

} // namespace

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void Panel::setBevelOuter(Bevel bevel) {
    outer_ = bevel;
    update();
}

void Panel::setBevelInner(Bevel bevel) {
    inner_ = bevel;
    update();
}

void Panel::setBorderWidth(int width) {
    borderWidth_ = width < 0 ? 0 : width;
    update();
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    QRect r = drawBevel(p, rect(), outer_, palette());
    r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    r = drawBevel(p, r, inner_, palette());
    if (caption_.isEmpty())
        return;
    // The caption keeps a small margin from the bevels, as the text of a
    // label beside a bevel would.
    const QRect textRect = r.adjusted(2, 0, -2, 0);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRect, int(alignment_) | Qt::TextSingleLine, caption_);
}

} // namespace classlib
