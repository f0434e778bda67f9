#include "classlib/editops.h"

#include "classlib/dbcontrols.h"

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
    if (auto* d = qobject_cast<DBEdit*>(control))
        return d->cutText();
    if (auto* d = qobject_cast<DBLookupCombo*>(control))
        return d->cutText();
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
    if (auto* d = qobject_cast<DBEdit*>(control))
        return d->pasteText();
    if (auto* d = qobject_cast<DBLookupCombo*>(control))
        return d->pasteText();
    if (QLineEdit* e = lineEditOf(control); e && !e->isReadOnly())
        e->paste();
}

void clearSelection(QWidget* control) {
    if (auto* d = qobject_cast<DBEdit*>(control))
        return d->clearText();
    if (auto* d = qobject_cast<DBLookupCombo*>(control))
        return d->clearText();
    if (QLineEdit* e = lineEditOf(control); e && !e->isReadOnly() && e->hasSelectedText())
        e->del();
}

} // namespace classlib
