// Bitmap buttons of the standard kinds. Usable in .ui files as promoted
// QPushButtons (header "classlib/buttons.h").
#pragma once

#include <QPushButton>

namespace classlib {

// A push button that sets its form's modal result when clicked (mrNone: an
// ordinary button), may be the form's default button, pressed by Enter (of
// several, the visible one: each page of a form may have its own), and may
// be the form's cancel button, pressed by Escape. It shows the system's
// button colours whatever the colour of its form.
class BitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(bool defaultButton READ isDefaultButton WRITE setDefaultButton)
    Q_PROPERTY(bool cancel READ isCancel WRITE setCancel)
public:
    explicit BitBtn(QWidget* parent = nullptr);
    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }
    bool isDefaultButton() const { return default_; }
    void setDefaultButton(bool isDefault);
    bool isCancel() const { return cancel_; }
    void setCancel(bool cancel) { cancel_ = cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tellForm();
    int modalResult_ = 0;
    bool default_ = false;
    bool cancel_ = false;
};

// The standard OK button: caption "OK", a check-mark picture, modal result
// mrOk, the default button.
class OkBitBtn : public BitBtn {
    Q_OBJECT
public:
    explicit OkBitBtn(QWidget* parent = nullptr);
};

// The standard cancel button: caption "Abbrechen" (the .ui may set another),
// a cross picture, modal result mrCancel, pressed by Escape.
class CancelBitBtn : public BitBtn {
    Q_OBJECT
public:
    explicit CancelBitBtn(QWidget* parent = nullptr);
};

} // namespace classlib
