#include "classlib/buttons.h"

#include "classlib/form.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace classlib {

namespace {

QIcon checkMarkIcon() {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(3, 9);
    path.lineTo(7, 14);
    path.lineTo(15, 4);
    p.drawPath(path);
    return QIcon(pixmap);
}

QIcon crossIcon() {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(192, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 4, 14, 14);
    p.drawLine(14, 4, 4, 14);
    return QIcon(pixmap);
}

} // namespace

BitBtn::BitBtn(QWidget* parent) : QPushButton(parent) {
    // A button keeps the system's button colours on a form of another colour.
    const QPalette system = QApplication::palette(this);
    QPalette own = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::Window, QPalette::Button})
            own.setBrush(group, role, system.brush(group, role));
    setPalette(own);
    // The form closes after the click handlers have run, as a button's
    // modal result takes effect once its click is processed.
    connect(this, &QPushButton::clicked, this, [this] {
        if (modalResult_ == 0)
            return;
        QPointer<Form> form = qobject_cast<Form*>(window());
        const int result = modalResult_;
        if (form)
            QTimer::singleShot(0, form, [form, result] {
                if (form)
                    form->setModalResult(result);
            });
    });
}

void BitBtn::setDefaultButton(bool isDefault) {
    default_ = isDefault;
    tellForm();
}

void BitBtn::tellForm() {
    if (auto* form = qobject_cast<Form*>(window()))
        form->updateDefaultButton();
}

// A page shown or hidden may change which default button is visible.
void BitBtn::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    tellForm();
}

void BitBtn::hideEvent(QHideEvent* event) {
    QPushButton::hideEvent(event);
    tellForm();
}

OkBitBtn::OkBitBtn(QWidget* parent) : BitBtn(parent) {
    setText(QStringLiteral("OK"));
    setIcon(checkMarkIcon());
    setModalResult(mrOk);
    setDefaultButton(true);
}

CancelBitBtn::CancelBitBtn(QWidget* parent) : BitBtn(parent) {
    setText(QStringLiteral("Abbrechen"));
    setIcon(crossIcon());
    setModalResult(mrCancel);
    setCancel(true);
}

} // namespace classlib
