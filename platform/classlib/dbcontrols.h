// Data-aware controls: an edit (DBEdit) and a lookup combo box
// (DBLookupCombo) over one field of a data source, and bindDataControls()
// to connect the controls of a .ui form by their dataField property.
//
// What both do (the shared part is FieldEditor, fieldeditor.h):
//  - the text can change only while the data set is in edit or insert state
//    (otherwise the edit part is read-only); a keystroke that changes the
//    text, a cut or a paste first puts a browse data set into edit state; a
//    clear does not (see editops.h);
//  - a typed character that the field cannot take is refused with a beep;
//  - Esc restores the field's stored text;
//  - the selection stays while the menu bar borrows the keyboard;
//  - leaving the control (focus to another control of the form) writes a
//    changed text into the field first; when that fails (a text that does
//    not convert), the message is shown in the application's error box and
//    the focus stays; the exit handler bound with Form::bindExit runs only
//    after a successful write;
//  - post and moves of the data set pull a changed text into the field;
//  - DBEdit: the maximum length follows the field's size (String fields).
// Both are usable in .ui files as promoted widgets (header
// "classlib/dbcontrols.h"), with the dataField property set there.
#pragma once

#include "classlib/datasource.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace classlib {

class DataSetModel;
class Field;
class FieldEditor;

class DBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(bool controlReadOnly READ controlReadOnly WRITE setControlReadOnly)
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& name);
    QString dataField() const;
    Field* field() const;

    // The control's own read-only setting: the text never changes (copying
    // still works). The field's read-only flag has the same effect.
    void setControlReadOnly(bool readOnly);
    bool controlReadOnly() const;

    // Has the user changed the text since it was last loaded from the field?
    bool textModified() const;
    // Writes a changed text into the field (what leaving does). Throws what
    // Field::setText throws.
    void writeField();
    // Reloads the text from the field and forgets the user's change.
    void reset();

    // Cut, paste and clear as the edit commands send them (editops.h).
    void cutText();
    void pasteText();
    void clearText();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FieldEditor* editor_;
};

// An editable combo box whose drop-down list holds the values of the lookup
// field of its lookup data source (a Table) in key order. With a data source
// and data field it shows and edits that field: when the record changes it
// shows the record's value and positions the lookup table on that value by
// a key search (Table::findKeyWhenUsed: the search waits for the table's
// next use while nothing follows the table's records). A typed text counts
// as a value; leaving writes the text, cut to the field's width, into the
// field before the exit handler runs. A click whose focus change an exit
// check refused does not open the list. Without a data source it is a plain
// text input with a list.
class DBLookupCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString lookupField READ lookupField WRITE setLookupField)
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);
    ~DBLookupCombo() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& name);
    QString dataField() const;
    Field* field() const;

    // The lookup table's data source and field (the list and the key).
    void setLookupSource(DataSource* source);
    DataSource* lookupSource() const { return lookupSource_; }
    void setLookupField(const QString& name);
    QString lookupField() const { return lookupFieldName_; }

    // The text of the edit part.
    QString text() const { return currentText(); }
    void setText(const QString& text);

    bool textModified() const;
    void writeField();
    void reset();

    // Reads the list from the lookup table again (also done when the list
    // opens after the lookup table changed). The list is a DataSetModel
    // over the lookup source, read through a second cursor.
    void refreshList();

    void cutText();
    void pasteText();
    void clearText();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void positionLookup();
    bool filterKey(QKeyEvent* event);
    void lookupActiveChanged();
    bool listStale() const;
    bool readList();

    FieldEditor* editor_;
    QPointer<DataSource> lookupSource_;
    DataSetModel* list_ = nullptr; // the model once a lookup source is set
    QString lookupFieldName_;
    bool filtering_ = false;
};

// Connects every DBEdit, DBLookupCombo and DBNavigator under `root` that
// has no data source yet to `source` (controls with an empty dataField,
// other than navigators, are left alone).
void bindDataControls(QWidget* root, DataSource* source);

} // namespace classlib
