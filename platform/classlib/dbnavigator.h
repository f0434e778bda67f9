// The navigator bar: first, prior, next and last buttons over a data source.
// The buttons take no focus and carry the hints "Erster Datensatz",
// "Vorheriger Datensatz", "Nächster Datensatz", "Letzter Datensatz". First
// and prior are enabled while the data set is not at bof, next and last
// while it is not at eof; on an empty or closed data set all four are
// disabled. A click moves the data set and then runs onClick; a failed move
// shows its message in the error box and runs no onClick.
#pragma once

#include "classlib/datasource.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QToolButton;

namespace classlib {

enum class NavigateButton { First, Prior, Next, Last };

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);
    ~DBNavigator() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    // The button widget (tests click it).
    QToolButton* button(NavigateButton which) const;
    // What a click on `which` does: the move, then onClick (guarded).
    void click(NavigateButton which);

    std::function<void(NavigateButton)> onClick;

private:
    void updateButtons();

    QPointer<DataSource> source_;
    QToolButton* buttons_[4] = {};
};

} // namespace classlib
