#include "classlib/dbcontrols.h"

#include "classlib/application.h"
#include "classlib/dataset.h"
#include "classlib/dbnavigator.h"
#include "classlib/dialogs.h"
#include "classlib/field.h"
#include "classlib/form.h"
#include "classlib/table.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace classlib {

namespace {

// The printable character a key types, or a null QChar.
QChar typedChar(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint())
        return {};
    return text[0];
}

// Keys that change the text of an edit.
bool changesText(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) ||
        event->matches(QKeySequence::DeleteCompleteLine))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    return !typedChar(event).isNull();
}

// Cut, paste and clear on the edit part of a data-aware control, as the
// edit commands send them: cut and paste first put a browse record into edit
// state when the field may change; a read-only edit changes nothing. Each
// returns whether the text changed.
bool cutFrom(FieldLink& link, QLineEdit* edit, bool fieldMayChange) {
    if (!edit->hasSelectedText())
        return false;
    if (fieldMayChange)
        link.startEdit();
    if (edit->isReadOnly())
        return false;
    edit->cut();
    return true;
}

bool pasteInto(FieldLink& link, QLineEdit* edit, bool fieldMayChange) {
    if (fieldMayChange)
        link.startEdit();
    if (edit->isReadOnly())
        return false;
    edit->paste();
    return true;
}

bool clearIn(QLineEdit* edit) {
    if (edit->isReadOnly() || !edit->hasSelectedText())
        return false;
    edit->del();
    return true;
}

// Runs `base` (the toolkit's focus-out handling) and keeps the selection of
// `edit` when the menu bar takes the keyboard, so that the edit commands of
// a menu opened from the keyboard act on it as on one opened by mouse.
template <class Base> void keepSelectionForMenu(QFocusEvent* event, QLineEdit* edit, Base base) {
    const int start = edit->selectionStart();
    const int length = edit->selectionLength();
    const bool cursorAtStart = edit->cursorPosition() == start;
    base();
    if (event->reason() != Qt::MenuBarFocusReason || start < 0 || length <= 0)
        return;
    if (cursorAtStart)
        edit->setSelection(start + length, -length);
    else
        edit->setSelection(start, length);
}

} // namespace

// --- FieldLink ---

void FieldLink::setFieldName(const QString& name) {
    fieldName_ = name;
    activeChanged();
}

Field* FieldLink::field() const {
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

bool FieldLink::editing() const {
    DataSet* ds = dataSet();
    return ds && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
}

bool FieldLink::startEdit() {
    DataSet* ds = dataSet();
    if (!ds || !ds->active())
        return false;
    if (editing())
        return true;
    if (!ds->canModify())
        return false;
    return guard([ds] { ds->edit(); }) && editing();
}

void FieldLink::activeChanged() {
    if (onState)
        onState();
    if (onChange)
        onChange(true);
}

void FieldLink::recordChanged(Field* changed) {
    if (!changed || changed == field())
        if (onChange)
            onChange(!changed);
}

void FieldLink::stateChanged() {
    if (onState)
        onState();
}

void FieldLink::updateData() {
    if (onUpdate)
        onUpdate();
}

bool FieldLink::focusField(Field* f) {
    if (!f || f != field())
        return false;
    focusControl(control_);
    return true;
}

// --- DBEdit ---

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this) {
    link_.onChange = [this](bool) { load(); };
    link_.onState = [this] { updateReadOnly(); };
    link_.onUpdate = [this] { writeField(); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!loading_)
            textModified_ = true;
    });
    updateReadOnly();
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSource(DataSource* source) {
    link_.setDataSource(source);
}

void DBEdit::setDataField(const QString& name) {
    link_.setFieldName(name);
}

void DBEdit::setControlReadOnly(bool readOnly) {
    controlReadOnly_ = readOnly;
    updateReadOnly();
}

void DBEdit::updateReadOnly() {
    Field* f = field();
    const bool editable = f && !controlReadOnly_ && !f->readOnly() && link_.editing();
    QLineEdit::setReadOnly(!editable);
}

void DBEdit::load() {
    loading_ = true;
    Field* f = field();
    QString text;
    if (f)
        text = hasFocus() ? f->text() : f->displayText();
    if (text != QLineEdit::text())
        QLineEdit::setText(text);
    // Setting the maximum length sets the text again and so drops the
    // selection: only when it changes.
    const int maxLength = f && f->maxLength() > 0 ? f->maxLength() : 32767;
    if (maxLength != QLineEdit::maxLength())
        setMaxLength(maxLength);
    textModified_ = false;
    loading_ = false;
    updateReadOnly();
}

void DBEdit::reset() {
    load();
}

void DBEdit::writeField() {
    if (!textModified_)
        return;
    Field* f = field();
    if (!f)
        return;
    f->setText(QLineEdit::text());
    textModified_ = false;
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    Field* f = field();
    if (f) {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            reset();
            selectAll();
            event->accept();
            return;
        }
        const QChar ch = typedChar(event);
        if (!ch.isNull() && !f->isValidChar(ch)) {
            beep();
            event->accept();
            return;
        }
        if (changesText(event) && !controlReadOnly_ && !f->readOnly())
            link_.startEdit();
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    if (!textModified_ && field())
        load();
    QLineEdit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    keepSelectionForMenu(event, this, [&] { QLineEdit::focusOutEvent(event); });
    // The menu bar only borrows the keyboard: the text stays as it is.
    if (event->reason() == Qt::MenuBarFocusReason)
        return;
    if (!textModified_ && field() && !hasFocus())
        load();
}

void DBEdit::cutText() {
    Field* f = field();
    if (cutFrom(link_, this, f && !controlReadOnly_ && !f->readOnly()))
        textModified_ = true;
}

void DBEdit::pasteText() {
    Field* f = field();
    if (pasteInto(link_, this, f && !controlReadOnly_ && !f->readOnly()))
        textModified_ = true;
}

void DBEdit::clearText() {
    if (clearIn(this))
        textModified_ = true;
}

// --- DBLookupCombo ---

void DBLookupCombo::LookupLink::activeChanged() {
    combo_->listStale_ = true;
    if (combo_->isVisible())
        combo_->refreshList();
}

void DBLookupCombo::LookupLink::dataSetChanged() {
    combo_->listStale_ = true;
}

DBLookupCombo::DBLookupCombo(QWidget* parent) : QComboBox(parent), link_(this), lookup_(this) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The lookup table follows the record, not the combo's own writes.
    link_.onChange = [this](bool wholeRecord) {
        load();
        if (wholeRecord)
            positionLookup();
    };
    link_.onState = [this] { updateReadOnly(); };
    link_.onUpdate = [this] { writeField(); };
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!loading_)
            textModified_ = true;
    });
    connect(this, &QComboBox::activated, this, [this] {
        if (!loading_)
            textModified_ = true;
    });
    lineEdit()->installEventFilter(this);
    updateReadOnly();
}

DBLookupCombo::~DBLookupCombo() = default;

void DBLookupCombo::setDataSource(DataSource* source) {
    link_.setDataSource(source);
}

void DBLookupCombo::setDataField(const QString& name) {
    link_.setFieldName(name);
}

void DBLookupCombo::setLookupSource(DataSource* source) {
    lookup_.setDataSource(source);
    listStale_ = true;
    refreshList();
}

void DBLookupCombo::setLookupField(const QString& name) {
    lookupFieldName_ = name;
    listStale_ = true;
}

void DBLookupCombo::setText(const QString& text) {
    loading_ = true;
    setEditText(text);
    loading_ = false;
}

void DBLookupCombo::updateReadOnly() {
    if (!link_.dataSource()) {
        lineEdit()->setReadOnly(false);
        return;
    }
    Field* f = field();
    lineEdit()->setReadOnly(!(f && !f->readOnly() && link_.editing()));
}

void DBLookupCombo::load() {
    if (!link_.dataSource())
        return;
    Field* f = field();
    loading_ = true;
    const QString text = f ? f->text() : QString();
    if (text != currentText())
        setEditText(text);
    textModified_ = false;
    loading_ = false;
    updateReadOnly();
}

void DBLookupCombo::reset() {
    load();
}

void DBLookupCombo::positionLookup() {
    auto* table = qobject_cast<Table*>(lookup_.dataSet());
    if (!table || !table->active() || !field())
        return;
    table->findKey({field()->text()});
}

void DBLookupCombo::writeField() {
    if (!textModified_)
        return;
    Field* f = field();
    if (!f)
        return;
    f->setText(currentText());
    textModified_ = false;
}

void DBLookupCombo::refreshList() {
    DataSet* ds = lookup_.dataSet();
    auto* table = qobject_cast<Table*>(ds);
    QStringList values;
    if (table && table->active()) {
        Field* f = lookupFieldName_.isEmpty() ? (table->fieldCount() ? table->field(0) : nullptr)
                                              : table->findField(lookupFieldName_);
        if (f)
            values = table->columnTexts(f);
    }
    loading_ = true;
    const QString text = currentText();
    const bool modified = textModified_;
    clear();
    addItems(values);
    setCurrentIndex(-1);
    setEditText(text);
    textModified_ = modified;
    loading_ = false;
    listStale_ = false;
}

void DBLookupCombo::showPopup() {
    if (link_.dataSource() && field() && !field()->readOnly())
        if (!link_.startEdit())
            return;
    if (listStale_ && !guard([this] { refreshList(); }))
        return;
    const int at = findText(currentText(), Qt::MatchExactly);
    if (at >= 0)
        view()->setCurrentIndex(model()->index(at, 0));
    QComboBox::showPopup();
}

bool DBLookupCombo::filterKey(QKeyEvent* event) {
    if (!link_.dataSource())
        return false;
    Field* f = field();
    if (!f)
        return false;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reset();
        lineEdit()->selectAll();
        return true;
    }
    const QChar ch = typedChar(event);
    if (!ch.isNull() && !f->isValidChar(ch)) {
        beep();
        return true;
    }
    const bool listKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                         event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if ((changesText(event) || listKey) && !f->readOnly()) {
        if (!link_.startEdit() && listKey)
            return true;
        if (listKey && listStale_)
            guard([this] { refreshList(); });
    }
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

void DBLookupCombo::focusOutEvent(QFocusEvent* event) {
    keepSelectionForMenu(event, lineEdit(), [&] { QComboBox::focusOutEvent(event); });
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

void DBLookupCombo::cutText() {
    if (cutFrom(link_, lineEdit(), link_.dataSource() && field() && !field()->readOnly()))
        textModified_ = true;
}

void DBLookupCombo::pasteText() {
    if (pasteInto(link_, lineEdit(), link_.dataSource() && field() && !field()->readOnly()))
        textModified_ = true;
}

void DBLookupCombo::clearText() {
    if (clearIn(lineEdit()))
        textModified_ = true;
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
