// The memo: an editable multi-line text with word wrap and a vertical scroll
// bar. Its lines are listed as the memo shows them: a wrapped line gives one
// line per shown piece, each read back with at most 255 characters, and an
// empty last line is not listed. Usable in .ui files as a promoted
// QPlainTextEdit (header "classlib/memo.h").
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace classlib {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    // Adds `line` as a line of its own at the end (an empty memo then holds
    // exactly that line).
    void appendLine(const QString& line);
    // Empties the whole text.
    void clearText() { clear(); }
    // The lines as shown (see above).
    QStringList lines() const;
};

} // namespace classlib
