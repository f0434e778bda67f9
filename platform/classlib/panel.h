// The panel: a frame with an outer and an inner bevel, a border between them
// and a one-line caption. Usable in .ui files as a promoted QFrame (header
// "classlib/panel.h").
#pragma once

#include <QFrame>
#include <QString>

namespace classlib {

class Panel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)

public:
    enum Bevel { None, Lowered, Raised };
    Q_ENUM(Bevel)

    // A panel with a raised outer bevel, no inner bevel, no border and a
    // centred, empty caption.
    explicit Panel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    Bevel bevelOuter() const { return outer_; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return inner_; }
    void setBevelInner(Bevel bevel);
    // Pixels between the outer and the inner bevel.
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    Bevel outer_ = Raised;
    Bevel inner_ = None;
    int borderWidth_ = 0;
};

} // namespace classlib
