// The edit operations that menu commands send to the focused control: the
// selection, cut, copy, paste and clear. They work on DBEdit, DBLookupCombo
// and plain QLineEdit/editable QComboBox controls; other widgets are ignored.
// A read-only edit changes nothing on cut, paste and clear (copy works).
// On a data-aware control cut and paste first put a browse data set into
// edit state; clear does not.
#pragma once

class QWidget;

namespace classlib {

// Length of the selected text of `control` (0 when none or not an edit).
int selectionLength(QWidget* control);

// The selected text goes to the clipboard and leaves the control.
void cutSelection(QWidget* control);
// The selected text goes to the clipboard.
void copySelection(QWidget* control);
// The clipboard's text replaces the selection or goes in at the caret.
void pasteClipboard(QWidget* control);
// The selected text leaves the control; the clipboard is not touched.
void clearSelection(QWidget* control);

} // namespace classlib
