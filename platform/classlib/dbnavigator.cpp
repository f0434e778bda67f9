/*
 * Offers four buttons that move the data set and are enabled according to where it stands. A click
 * goes through click(), which moves the data set and then calls the onClick handler. The button
 * states are not set there: they follow from the source's signals, which lead to updateButtons().
 */
#include "classlib/dbnavigator.h"

#include "classlib/application.h"
#include "classlib/dataset.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace classlib {

namespace {

// A button picture: a triangle pointing left or right, with a bar for the
// first and last buttons.
QIcon arrowIcon(bool left, bool bar) {
    // Drawn on a 16 by 16 grid. The left triangle has its tip at x = 5 with the bar from 2 to 4;
    // the right one mirrors this, with its tip at 11 and the bar from 12 to 14.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPolygonF triangle;
    if (left)
        triangle << QPointF(11, 3) << QPointF(11, 13) << QPointF(5, 8);
    else
        triangle << QPointF(5, 3) << QPointF(5, 13) << QPointF(11, 8);
    p.drawPolygon(triangle);
    if (bar)
        p.drawRect(left ? QRectF(2, 3, 2, 10) : QRectF(12, 3, 2, 10));
    return QIcon(pixmap);
}

} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
    // Neither the navigator nor its buttons take the focus by a click, so it stays in the control
    // being edited.
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    static const char* const names[4] = {"First", "Prior", "Next", "Last"};
    static const char* const hints[4] = {"Erster Datensatz", "Vorheriger Datensatz",
                                         "Nächster Datensatz", "Letzter Datensatz"};
    // The index ties names, hints, pictures and NavigateButton values together, so their orders
    // must agree: 0 and 1 point left, 0 and 3 have the bar.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QString::fromUtf8(hints[i]));
        b->setIcon(arrowIcon(i < 2, i == 0 || i == 3));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(b);
        const auto which = NavigateButton(i);
        connect(b, &QToolButton::clicked, this, [this, which] { click(which); });
        buttons_[i] = b;
    }
    updateButtons();
}

DBNavigator::~DBNavigator() = default;

void DBNavigator::setDataSource(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::activeChanged, this, &DBNavigator::updateButtons);
        connect(source_, &DataSource::recordChanged, this, [this](Field* field) {
            // Setting one field's value does not change the position, so only whole-record changes
            // matter here.
            if (!field)
                updateButtons();
        });
        connect(source_, &DataSource::stateChanged, this, &DBNavigator::updateButtons);
        connect(source_, &DataSource::rowsChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

QToolButton* DBNavigator::button(NavigateButton which) const {
    return buttons_[int(which)];
}

void DBNavigator::click(NavigateButton which) {
    DataSet* ds = (source_ ? source_->dataSet() : nullptr);
    if (!ds || !ds->active())
        return;
    const bool moved = guard([&] {
        switch (which) {
        case NavigateButton::First:
            ds->first();
            break;
        case NavigateButton::Prior:
            ds->prior();
            break;
        case NavigateButton::Next:
            ds->next();
            break;
        case NavigateButton::Last:
            ds->last();
            break;
        }
    });
    // The handler runs only after a move without failure, under its own guard, so that its failure
    // is reported apart from the move's.
    if (moved && onClick)
        guard([&] { onClick(which); });
}

void DBNavigator::updateButtons() {
    DataSet* ds = (source_ ? source_->dataSet() : nullptr);
    // Starting at both ends leaves the four buttons disabled when there is no open data set.
    bool bof = true, eof = true;
    if (ds && ds->active()) {
        try {
            bof = ds->bof();
            eof = ds->eof();
            // Both ends at once would normally mean no rows. If the data set still reports rows,
            // its position tells nothing, so both directions are offered.
            if (bof && eof && !ds->isEmpty())
                bof = eof = false;
        } catch (const std::exception&) {
            // A failed query may have set only bof, so both are put back and the buttons are
            // disabled.
            bof = eof = true;
        }
    }
    buttons_[0]->setEnabled(!bof);
    buttons_[1]->setEnabled(!bof);
    buttons_[2]->setEnabled(!eof);
    buttons_[3]->setEnabled(!eof);
}

} // namespace classlib
