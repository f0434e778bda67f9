// The toolkit's own texts in German: the buttons and labels of Qt's standard
// dialogs (print and file dialogs, button boxes, context menus of edits).
#pragma once

class QObject;

namespace classlib {

// Installs the toolkit's German translations (Debian's
// qt6-translations-l10n) into the running application; the translator is
// owned by `owner` and leaves with it. Returns false when they are not
// installed, in which case the toolkit speaks its built-in English.
bool installToolkitTranslations(QObject* owner);

} // namespace classlib
