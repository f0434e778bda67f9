#include "classlib/table.h"

#include "classlib/engine_access.h"
#include "classlib/errors.h"

namespace classlib {

using detail::api;
using detail::check;

Table::Table(QObject* parent) : DataSet(parent) {}

Table::~Table() = default;

fdb_table* Table::openCursor() {
    fdb_table* t = nullptr;
    check(api().fdb_table_open(databaseName().toUtf8().constData(), tableName_.toUtf8().constData(),
                               readOnly_ ? 1 : 0, &t));
    return t;
}

int Table::indexFieldCount() const {
    return int(indexColumns().size());
}

Field* Table::indexField(int i) const {
    const std::vector<int> columns = indexColumns();
    if (i < 0 || i >= int(columns.size()))
        return nullptr;
    return fieldOfColumn(columns[size_t(i)]);
}

bool Table::findKey(const QStringList& keys) {
    checkBrowseMode();
    enterKeyState();
    try {
        for (int i = 0; i < keys.size(); ++i) {
            Field* f = indexField(i);
            if (!f)
                throw DatabaseError(
                    QStringLiteral("Der Index hat kein Feld an der Stelle %1").arg(i + 1));
            f->setText(keys[i]);
        }
    } catch (...) {
        cancel();
        throw;
    }
    return leaveKeyStateAndSeek(int(keys.size()));
}

void Table::findKeyWhenUsed(const QStringList& keys) {
    if (state() != DataSetState::Browse || recordFollowed()) {
        findKey(keys);
        return;
    }
    deferSearch([this, keys] { findKey(keys); });
}

void Table::setKey() {
    enterKeyState();
}

bool Table::gotoKey() {
    return leaveKeyStateAndSeek(8);
}

void Table::beginBatch() {
    if (!active())
        throw DatabaseError(
            QStringLiteral("Die Operation ist bei einer geschlossenen Datenmenge nicht möglich"));
    check(api().fdb_batch_begin(cursor()));
}

void Table::commitBatch() {
    if (active())
        check(api().fdb_batch_commit(cursor()));
}

void Table::rollbackBatch() {
    if (!active())
        return;
    check(api().fdb_batch_rollback(cursor()));
    cancel();
    first();
    notifyDataSetChanged();
}

QStringList Table::columnTexts(const Field* field) const {
    QStringList texts;
    if (!active() || !field)
        return texts;
    const int column = columnOf(field);
    const auto& a = api();
    fdb_table* t = nullptr;
    check(a.fdb_table_open(databaseName().toUtf8().constData(), tableName_.toUtf8().constData(), 1,
                           &t));
    struct Closer {
        const win::EngineApi& a;
        fdb_table* t;
        ~Closer() { a.fdb_table_close(t); }
    } closer{a, t};
    check(a.fdb_first(t));
    while (!a.fdb_eof(t)) {
        fdb_value v{};
        int rc = a.fdb_get(t, column, &v);
        if (rc == FDB_ERR_NO_RECORD)
            break;
        check(rc);
        texts.append(Field::textOf(field->kind(), detail::fromEngine(v)));
        check(a.fdb_next(t));
    }
    return texts;
}

} // namespace classlib
