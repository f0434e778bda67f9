#include "classlib/editops.h"

#include "classlib/fieldeditor.h"

#include <QComboBox>
#include <QLineEdit>

namespace classlib {

namespace {

QLineEdit* lineEditOf(QWidget* control) {
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(control))
        return c->lineEdit();
    return nullptr;
}

} // namespace

int selectionLength(QWidget* control) {
    QLineEdit* e = lineEditOf(control);
    return e ? int(e->selectedText().size()) : 0;
}

void cutSelection(QWidget* control) {
    if (FieldEditor* editor = FieldEditor::of(control))
        return editor->cut();
    if (QLineEdit* e = lineEditOf(control); e && !e->isReadOnly())
        e->cut();
}

void copySelection(QWidget* control) {
    if (QLineEdit* e = lineEditOf(control)) {
        // A read-only edit copies as well; QLineEdit::copy() works on both.
        e->copy();
    }
}

void pasteClipboard(QWidget* control) {
    if (FieldEditor* editor = FieldEditor::of(control))
        return editor->paste();
    if (QLineEdit* e = lineEditOf(control); e && !e->isReadOnly())
        e->paste();
}

void clearSelection(QWidget* control) {
    if (FieldEditor* editor = FieldEditor::of(control))
        return editor->clear();
    if (QLineEdit* e = lineEditOf(control); e && !e->isReadOnly() && e->hasSelectedText())
        e->del();
}

} // namespace classlib
