#include "classlib/dbcontrols.h"

#include "classlib/application.h"
#include "classlib/dataset.h"
#include "classlib/datasetmodel.h"
#include "classlib/dbnavigator.h"
#include "classlib/field.h"
#include "classlib/fieldeditor.h"
#include "classlib/table.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace classlib {

// --- DBEdit ---

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), editor_(new FieldEditor(this, this)) {
    editor_->setShowDisplayText(true);
    editor_->setLimitLength(true);
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSource(DataSource* source) {
    editor_->setDataSource(source);
}
DataSource* DBEdit::dataSource() const {
    return editor_->dataSource();
}
void DBEdit::setDataField(const QString& name) {
    editor_->setFieldName(name);
}
QString DBEdit::dataField() const {
    return editor_->fieldName();
}
Field* DBEdit::field() const {
    return editor_->field();
}
void DBEdit::setControlReadOnly(bool readOnly) {
    editor_->setControlReadOnly(readOnly);
}
bool DBEdit::controlReadOnly() const {
    return editor_->controlReadOnly();
}
bool DBEdit::textModified() const {
    return editor_->textModified();
}
void DBEdit::writeField() {
    editor_->writeField();
}
void DBEdit::reset() {
    editor_->load();
}
void DBEdit::cutText() {
    editor_->cut();
}
void DBEdit::pasteText() {
    editor_->paste();
}
void DBEdit::clearText() {
    editor_->clear();
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    if (editor_->handleKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    editor_->focusIn();
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    editor_->focusOut(event, [&] { QLineEdit::focusOutEvent(event); });
}

// --- DBLookupCombo ---

DBLookupCombo::DBLookupCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    editor_ = new FieldEditor(this, lineEdit());
    editor_->setListKeys(true);
    editor_->setEditableWithoutSource(true);
    editor_->updateReadOnly();
    // The lookup table follows the record, not the combo's own writes.
    connect(editor_, &FieldEditor::loaded, this, [this](bool wholeRecord) {
        if (wholeRecord)
            positionLookup();
    });
    // A value picked from the list counts as the user's change. QComboBox
    // also reports its item as activated when the focus leaves a text that
    // names an item; while the record is not being edited the user cannot
    // have changed that text, so nothing is to be written.
    connect(this, &QComboBox::activated, this, [this] {
        if (!dataSource() || editor_->editing())
            editor_->setTextModified(true);
    });
    lineEdit()->installEventFilter(this);
}

DBLookupCombo::~DBLookupCombo() = default;

void DBLookupCombo::setDataSource(DataSource* source) {
    editor_->setDataSource(source);
}
DataSource* DBLookupCombo::dataSource() const {
    return editor_->dataSource();
}
void DBLookupCombo::setDataField(const QString& name) {
    editor_->setFieldName(name);
}
QString DBLookupCombo::dataField() const {
    return editor_->fieldName();
}
Field* DBLookupCombo::field() const {
    return editor_->field();
}
bool DBLookupCombo::textModified() const {
    return editor_->textModified();
}
void DBLookupCombo::writeField() {
    editor_->writeField();
}
void DBLookupCombo::reset() {
    editor_->load();
}
void DBLookupCombo::cutText() {
    editor_->cut();
}
void DBLookupCombo::pasteText() {
    editor_->paste();
}
void DBLookupCombo::clearText() {
    editor_->clear();
}

void DBLookupCombo::setLookupSource(DataSource* source) {
    if (lookupSource_)
        disconnect(lookupSource_, nullptr, this, nullptr);
    lookupSource_ = source;
    if (!list_) {
        list_ = new DataSetModel(DataSetModel::Reading::SecondCursor, this);
        list_->setReadAtOnce(false);
        if (!lookupFieldName_.isEmpty())
            list_->setFields({lookupFieldName_});
        const QString text = currentText();
        setModel(list_);
        setEditText(text);
    }
    list_->setDataSource(source);
    if (lookupSource_)
        connect(lookupSource_, &DataSource::activeChanged, this,
                &DBLookupCombo::lookupActiveChanged);
    refreshList();
}

void DBLookupCombo::lookupActiveChanged() {
    if (isVisible())
        refreshList();
}

bool DBLookupCombo::listStale() const {
    return list_ && list_->isStale();
}

void DBLookupCombo::setLookupField(const QString& name) {
    lookupFieldName_ = name;
    if (list_)
        list_->setFields(name.isEmpty() ? QStringList() : QStringList{name});
}

void DBLookupCombo::setText(const QString& text) {
    setEditText(text);
    editor_->setTextModified(false);
}

void DBLookupCombo::positionLookup() {
    auto* table = qobject_cast<Table*>(lookupSource_ ? lookupSource_->dataSet() : nullptr);
    if (!table || !table->active() || !field())
        return;
    table->findKeyWhenUsed({field()->text()});
}

void DBLookupCombo::refreshList() {
    readList();
}

bool DBLookupCombo::readList() {
    if (!list_)
        return true;
    // Reading the list resets the combo's edit part: the text and whether
    // the user changed it stay.
    const QString text = currentText();
    const bool modified = editor_->textModified();
    const bool read = list_->refresh();
    setCurrentIndex(-1);
    setEditText(text);
    editor_->setTextModified(modified);
    return read;
}

void DBLookupCombo::showPopup() {
    if (dataSource() && editor_->fieldMayChange())
        if (!editor_->startEdit())
            return;
    if (listStale() && !readList())
        return;
    const int at = findText(currentText(), Qt::MatchExactly);
    // QComboBox opens on its own current item, which a typed or shown text
    // does not set; the list's current row is the value in the edit part.
    QComboBox::showPopup();
    if (at >= 0) {
        const QModelIndex row = model()->index(at, modelColumn());
        view()->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        view()->scrollTo(row, QAbstractItemView::PositionAtCenter);
    }
}

bool DBLookupCombo::filterKey(QKeyEvent* event) {
    if (editor_->handleKey(event))
        return true;
    const bool listKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                         event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (listKey && listStale() && editor_->editing() && editor_->fieldMayChange())
        readList();
    return false;
}

void DBLookupCombo::keyPressEvent(QKeyEvent* event) {
    if (filterKey(event)) {
        event->accept();
        return;
    }
    // The combo may hand the key on to its edit part; it is filtered once.
    filtering_ = true;
    QComboBox::keyPressEvent(event);
    filtering_ = false;
}

void DBLookupCombo::mousePressEvent(QMouseEvent* event) {
    // The click gave the focus first; an exit check of the control left may
    // have sent it back. Then the list stays shut.
    if ((focusPolicy() & Qt::ClickFocus) && !hasFocus()) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void DBLookupCombo::wheelEvent(QWheelEvent* event) {
    // The wheel picks the next value of the list, as a list key does: the
    // record goes into edit state first, and a combo whose field may not
    // change keeps its value.
    if (dataSource() && !(editor_->fieldMayChange() && editor_->startEdit())) {
        event->ignore();
        return;
    }
    if (listStale())
        readList();
    QComboBox::wheelEvent(event);
}

void DBLookupCombo::focusOutEvent(QFocusEvent* event) {
    editor_->focusOut(event, [&] { QComboBox::focusOutEvent(event); });
}

bool DBLookupCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress && !filtering_) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (filterKey(key)) {
            key->accept();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void bindDataControls(QWidget* root, DataSource* source) {
    for (DBEdit* edit : root->findChildren<DBEdit*>())
        if (!edit->dataSource() && !edit->dataField().isEmpty())
            edit->setDataSource(source);
    for (DBLookupCombo* combo : root->findChildren<DBLookupCombo*>())
        if (!combo->dataSource() && !combo->dataField().isEmpty())
            combo->setDataSource(source);
    for (DBNavigator* nav : root->findChildren<DBNavigator*>())
        if (!nav->dataSource())
            nav->setDataSource(source);
}

} // namespace classlib
