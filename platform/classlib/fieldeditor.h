// The data-aware side shared by DBEdit and DBLookupCombo: one field of a
// data source shown in a QLineEdit (the edit itself, or the combo's edit
// part). It loads the field's text, keeps the edit read-only outside edit
// and insert state, writes a changed text into the field (QLineEdit's own
// modified flag tells what changed), restores the stored text on Esc, puts
// a browse data set into edit state on a keystroke, cut or paste, and
// refuses a typed character that the field cannot take with a beep (its
// validator).
#pragma once

#include "classlib/datasource.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace classlib {

class Field;

class FieldEditor : public QObject {
    Q_OBJECT
public:
    // `control` is the data-aware control (owner of the editor, the widget
    // that takes the focus); `edit` the QLineEdit that holds its text.
    FieldEditor(QWidget* control, QLineEdit* edit);
    ~FieldEditor() override;

    // The editor of a data-aware control (DBEdit, DBLookupCombo), or
    // nullptr for any other widget.
    static FieldEditor* of(QWidget* control);

    QWidget* control() const { return control_; }
    QLineEdit* edit() const { return edit_; }

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    // The field, when the data set is active and has it; else nullptr.
    Field* field() const;

    // How the text is shown and limited (DBEdit: the display text while
    // unfocused, the field's size as maximum length).
    void setShowDisplayText(bool display) { showDisplayText_ = display; }
    void setLimitLength(bool limit) { limitLength_ = limit; }
    // The control's own read-only setting (the field's flag does the same).
    void setControlReadOnly(bool readOnly);
    bool controlReadOnly() const { return controlReadOnly_; }

    // True while the data set is in edit or insert state.
    bool editing() const;
    // The text may change when the data set allows it.
    bool fieldMayChange() const;
    // Puts a browse data set into edit state. Returns false (after showing
    // the failure) when it could not.
    bool startEdit();

    // Has the user changed the text since it was last loaded?
    bool textModified() const;
    // Marks the text as changed by the user (a pick from a list).
    void setTextModified(bool modified);
    // Writes a changed text into the field. Throws what Field::setText
    // throws.
    void writeField();
    // Loads the text from the field and forgets the user's change.
    void load();

    // Cut, paste and clear as the edit commands send them: cut and paste
    // first put a browse data set into edit state when the field may
    // change; a read-only edit changes nothing; clear starts no edit.
    void cut();
    void paste();
    void clear();

    // The character of the key being typed, taken by the validator.
    QChar takeTypedChar();

    // The up, down and page keys work the control's list: they put a
    // browse data set into edit state as well, and are consumed when that
    // fails (DBLookupCombo).
    void setListKeys(bool listKeys) { listKeys_ = listKeys; }
    // Without a data source the edit stays editable (a plain input).
    void setEditableWithoutSource(bool editable) { editableWithoutSource_ = editable; }

    // Handles a key for the control (Esc, refused keys, edit state): true
    // when it was consumed.
    bool handleKey(QKeyEvent* event);
    // The focus came to the control: the text is loaded unless changed.
    void focusIn();
    // The focus left the control; `base` runs the toolkit's own handling.
    // The selection stays while the menu bar borrows the keyboard; else the
    // text is shown afresh unless changed (with the display text).
    void focusOut(QFocusEvent* event, const std::function<void()>& base);

    // Reads the read-only state anew (state or field flags changed).
    void updateReadOnly();

signals:
    // The text was loaded from the field: after a move or reload
    // (wholeRecord) or after the field's value was set.
    void loaded(bool wholeRecord);

private:
    void sourceRecordChanged(Field* changed);
    void writeRequested(std::exception_ptr& failure);
    void focusRequested(Field* field, bool& done);

    QWidget* control_;
    QLineEdit* edit_;
    QPointer<DataSource> source_;
    QString fieldName_;
    bool showDisplayText_ = false;
    bool limitLength_ = false;
    bool controlReadOnly_ = false;
    bool listKeys_ = false;
    bool editableWithoutSource_ = false;
    QChar typedChar_;
};

} // namespace classlib
