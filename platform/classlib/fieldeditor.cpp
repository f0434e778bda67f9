#include "classlib/fieldeditor.h"

#include "classlib/application.h"
#include "classlib/dataset.h"
#include "classlib/datasource.h"
#include "classlib/dialogs.h"
#include "classlib/field.h"
#include "classlib/form.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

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

bool isListKey(QKeyEvent* event) {
    const int k = event->key();
    return k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
}

// Refuses, with a beep, the character being typed when the field cannot
// take it; pasted or loaded text is not checked here (a text that does not
// convert fails when it is written into the field).
class FieldValidator : public QValidator {
public:
    explicit FieldValidator(FieldEditor* editor) : QValidator(editor), editor_(editor) {}
    State validate(QString& /*input*/, int& /*pos*/) const override {
        const QChar ch = editor_->takeTypedChar();
        Field* f = editor_->field();
        if (ch.isNull() || !f || f->isValidChar(ch))
            return Acceptable;
        beep();
        return Invalid;
    }

private:
    FieldEditor* editor_;
};

} // namespace

FieldEditor::FieldEditor(QWidget* control, QLineEdit* edit)
    : QObject(control), control_(control), edit_(edit) {
    setObjectName(QStringLiteral("fieldEditor"));
    edit_->setValidator(new FieldValidator(this));
    updateReadOnly();
}

FieldEditor::~FieldEditor() = default;

FieldEditor* FieldEditor::of(QWidget* control) {
    if (!control)
        return nullptr;
    return control->findChild<FieldEditor*>(QStringLiteral("fieldEditor"),
                                            Qt::FindDirectChildrenOnly);
}

void FieldEditor::setDataSource(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &DataSource::activeChanged, this, [this] {
            updateReadOnly();
            load();
            emit loaded(true);
        });
        connect(source_, &DataSource::recordChanged, this, &FieldEditor::sourceRecordChanged);
        connect(source_, &DataSource::stateChanged, this, &FieldEditor::updateReadOnly);
        connect(source_, &DataSource::writeRequested, this, &FieldEditor::writeRequested);
        connect(source_, &DataSource::focusRequested, this, &FieldEditor::focusRequested);
    }
    updateReadOnly();
    load();
    emit loaded(true);
}

void FieldEditor::setFieldName(const QString& name) {
    fieldName_ = name;
    updateReadOnly();
    load();
    emit loaded(true);
}

Field* FieldEditor::field() const {
    DataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds || !ds->active() || fieldName_.isEmpty())
        return nullptr;
    return ds->findField(fieldName_);
}

void FieldEditor::setControlReadOnly(bool readOnly) {
    controlReadOnly_ = readOnly;
    updateReadOnly();
}

bool FieldEditor::editing() const {
    DataSet* ds = source_ ? source_->dataSet() : nullptr;
    return ds && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
}

bool FieldEditor::fieldMayChange() const {
    Field* f = field();
    return f && !controlReadOnly_ && !f->readOnly();
}

bool FieldEditor::startEdit() {
    DataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds || !ds->active())
        return false;
    if (editing())
        return true;
    if (!ds->canModify())
        return false;
    return guard([ds] { ds->edit(); }) && editing();
}

void FieldEditor::updateReadOnly() {
    if (!source_ && editableWithoutSource_) {
        edit_->setReadOnly(false);
        return;
    }
    edit_->setReadOnly(!(fieldMayChange() && editing()));
}

bool FieldEditor::textModified() const {
    return edit_->isModified();
}

void FieldEditor::setTextModified(bool modified) {
    edit_->setModified(modified);
}

void FieldEditor::load() {
    if (!source_ && editableWithoutSource_)
        return;
    Field* f = field();
    QString text;
    if (f)
        text = showDisplayText_ && !control_->hasFocus() ? f->displayText() : f->text();
    if (text != edit_->text())
        edit_->setText(text);
    if (limitLength_) {
        // Setting the maximum length sets the text again and so drops the
        // selection: only when it changes.
        const int maxLength = f && f->maxLength() > 0 ? f->maxLength() : 32767;
        if (maxLength != edit_->maxLength())
            edit_->setMaxLength(maxLength);
    }
    edit_->setModified(false);
    updateReadOnly();
}

void FieldEditor::sourceRecordChanged(Field* changed) {
    if (changed && changed != field())
        return;
    load();
    emit loaded(!changed);
}

void FieldEditor::writeField() {
    if (!edit_->isModified())
        return;
    Field* f = field();
    if (!f)
        return;
    f->setText(edit_->text());
    edit_->setModified(false);
}

void FieldEditor::writeRequested(std::exception_ptr& failure) {
    if (failure)
        return;
    try {
        writeField();
    } catch (...) {
        failure = std::current_exception();
    }
}

void FieldEditor::focusRequested(Field* f, bool& done) {
    if (done || !f || f != field())
        return;
    focusControl(control_);
    done = true;
}

void FieldEditor::cut() {
    typedChar_ = QChar();
    if (!edit_->hasSelectedText())
        return;
    if (fieldMayChange())
        startEdit();
    if (edit_->isReadOnly())
        return;
    edit_->cut();
    edit_->setModified(true);
}

void FieldEditor::paste() {
    typedChar_ = QChar();
    if (fieldMayChange())
        startEdit();
    if (edit_->isReadOnly())
        return;
    edit_->paste();
    edit_->setModified(true);
}

void FieldEditor::clear() {
    typedChar_ = QChar();
    if (edit_->isReadOnly() || !edit_->hasSelectedText())
        return;
    edit_->del();
    edit_->setModified(true);
}

QChar FieldEditor::takeTypedChar() {
    const QChar ch = typedChar_;
    typedChar_ = QChar();
    return ch;
}

bool FieldEditor::handleKey(QKeyEvent* event) {
    typedChar_ = QChar();
    if (!source_)
        return false;
    Field* f = field();
    if (!f)
        return false;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        load();
        edit_->selectAll();
        return true;
    }
    const QChar ch = typedChar(event);
    if (!ch.isNull() && !f->isValidChar(ch)) {
        // The validator refuses it with a beep; a read-only edit never asks
        // its validator.
        if (edit_->isReadOnly()) {
            beep();
            return true;
        }
        typedChar_ = ch;
        return false;
    }
    const bool listKey = listKeys_ && isListKey(event);
    if ((changesText(event) || listKey) && fieldMayChange())
        if (!startEdit() && listKey)
            return true;
    return false;
}

void FieldEditor::focusIn() {
    if (!edit_->isModified() && field())
        load();
}

void FieldEditor::focusOut(QFocusEvent* event, const std::function<void()>& base) {
    const int start = edit_->selectionStart();
    const int length = edit_->selectionLength();
    const bool cursorAtStart = edit_->cursorPosition() == start;
    base();
    if (event->reason() == Qt::MenuBarFocusReason) {
        // The menu bar only borrows the keyboard, so that the edit commands
        // of a menu opened by key act on the selection as by mouse.
        if (start >= 0 && length > 0) {
            if (cursorAtStart)
                edit_->setSelection(start + length, -length);
            else
                edit_->setSelection(start, length);
        }
        return;
    }
    if (showDisplayText_ && !edit_->isModified() && field() && !control_->hasFocus())
        load();
}

} // namespace classlib
