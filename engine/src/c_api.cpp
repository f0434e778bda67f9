// The C interface of folixdb.h over the engine's classes. Every entry point
// catches everything: no exception crosses the interface.
#include "engine/include/folixdb.h"

#include "engine/src/cursor.h"
#include "engine/src/engine.h"
#include "engine/src/query.h"
#include "engine/src/status.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <set>
#include <string>

// What a caller's table handle points to. Its address is its identity in the sets below. DBIEXIT
// empties the cursor but leaves the struct itself to fdb_table_close.
struct fdb_table {
    std::unique_ptr<fdb::Cursor> cursor;
};

// The same shell for a query: DBIEXIT destroys the query inside, fdb_query_close frees the struct.
struct fdb_query {
    std::unique_ptr<fdb::Query> query;
};

namespace {

// The last error of each thread, written only by report. While the code is FDB_OK the message is
// empty.
thread_local int lastCode = FDB_OK;
thread_local std::string lastMessage;

// Handles alive in the started engine, and handles closed by DBIEXIT whose
// memory the caller still frees with the close functions.
std::set<fdb_table*>& liveTables() {
    static std::set<fdb_table*> s;
    return s;
}
std::set<fdb_query*>& liveQueries() {
    static std::set<fdb_query*> s;
    return s;
}
std::set<void*>& stoppedHandles() {
    // Holds void pointers so that table and query handles fit into one set. A handle is in this
    // set or in a live set, and its close function looks in both.
    static std::set<void*> s;
    return s;
}

// The one place where a Status becomes a result code.
int report(const fdb::Status& s) {
    if (s.isOk()) {
        // A success after a success touches nothing, so runs of cursor moves skip the work on the
        // string. That is correct only because the message is already empty whenever the code is
        // FDB_OK.
        if (lastCode != FDB_OK) {
            lastCode = FDB_OK;
            lastMessage.clear();
        }
        return FDB_OK;
    }
    lastCode = s.code();
    lastMessage = s.message();
    return s.code();
}

// Runs a body that returns a Status and turns its outcome, thrown or returned, into a result code.
// The handler for bad_alloc must stand before the general one, since the first match wins and lack
// of memory would otherwise be reported as an internal error.
template <typename Body> int guarded(Body&& body) noexcept {
    try {
        return report(body());
    } catch (const std::bad_alloc&) {
        return report(fdb::Status::error(FDB_ERR_NO_MEMORY, "Nicht genügend Arbeitsspeicher."));
    } catch (...) {
        return report(fdb::internalError("Unerwarteter Fehler in der Datenbank-Engine."));
    }
}

fdb::Status notStarted() {
    return fdb::Status::error(FDB_ERR_NOT_STARTED, "Die Datenbank-Engine ist nicht gestartet.");
}

fdb::Status misuse(std::string message) {
    return fdb::Status::error(FDB_ERR_MISUSE, std::move(message));
}

// The failure of a call given no place for its result.
fdb::Status noTarget() {
    return fdb::argumentError("Kein Ziel für das Ergebnis.");
}

// The handle used last, known to be live: moves and reads repeat on one.
fdb_table* lastTable = nullptr;

// The cursor of a live handle, or the failure for a bad one.
fdb::Status cursorOf(fdb_table* t, fdb::Cursor** out) {
    // The shortcut skips the engine check and the set lookup. It holds only while lastTable is
    // reset wherever a handle ends, which fdb_table_close and DBIEXIT do; new code that closes a
    // table must do so too.
    if (t && t == lastTable) {
        *out = t->cursor.get();
        return fdb::Status::ok();
    }
    if (!fdb::Engine::instance())
        return notStarted();
    // The lookup compares addresses only, so a pointer to a freed handle is refused without being
    // read. t->cursor may be touched only after the count has found t.
    if (!t || !liveTables().count(t) || !t->cursor)
        return misuse("Das Tabellen-Handle ist ungültig oder schon geschlossen.");
    lastTable = t;
    *out = t->cursor.get();
    return fdb::Status::ok();
}

// Works like cursorOf but without a remembered handle, so every call makes the lookup.
fdb::Status queryOf(fdb_query* q, fdb::Query** out) {
    if (!fdb::Engine::instance())
        return notStarted();
    if (!q || !liveQueries().count(q) || !q->query)
        return misuse("Das Abfrage-Handle ist ungültig oder schon geschlossen.");
    *out = q->query.get();
    return fdb::Status::ok();
}

// Copies a text whole into the caller's buffer; one that does not fit is
// refused, never cut.
fdb::Status copyOut(const std::string& text, char* buf, int size, const char* what) {
    if (!buf || size <= 0)
        return fdb::argumentError("Kein Puffer für das Ergebnis.");
    // Set before the length test, so that a refused text leaves "" in the buffer.
    buf[0] = '\0';
    // Equality is refused as well because the terminating zero needs a byte: a text of 5 bytes
    // fits into a size of 6 but not of 5.
    if (text.size() >= static_cast<std::size_t>(size))
        return fdb::Status::error(FDB_ERR_TOO_LONG,
                                  std::string(what) + " hat " + std::to_string(text.size()) +
                                      " Bytes und passt nicht in den Puffer von " +
                                      std::to_string(size) + " Bytes.");
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    return fdb::Status::ok();
}

// Runs `op` guarded on the started engine, on the cursor of a live table
// handle, or on the query of a live query handle; a missing engine or a bad
// handle fails before `op` runs.
template <typename Op> int onEngine(Op&& op) {
    return guarded([&]() -> fdb::Status {
        fdb::Engine* e = fdb::Engine::instance();
        if (!e)
            return notStarted();
        return op(*e);
    });
}

template <typename Op> int onCursor(fdb_table* t, Op&& op) {
    return guarded([&]() -> fdb::Status {
        fdb::Cursor* c = nullptr;
        // The macro returns from the lambda, not from onCursor, so a bad handle still passes
        // through report and sets the last error.
        FDB_RETURN_IF_ERROR(cursorOf(t, &c));
        return op(*c);
    });
}

template <typename Op> int onQuery(fdb_query* q, Op&& op) {
    return guarded([&]() -> fdb::Status {
        fdb::Query* query = nullptr;
        FDB_RETURN_IF_ERROR(queryOf(q, &query));
        return op(*query);
    });
}

} // namespace

extern "C" {

int DBIINITFN(uint16_t version, const EngineEnvironment* env) {
    // Goes through guarded directly, as onEngine would refuse the call while no engine exists.
    return guarded([&] { return fdb::Engine::start(version, env); });
}

int DBIEXIT(void) {
    return guarded([&]() -> fdb::Status {
        if (!fdb::Engine::instance())
            return notStarted();
        // Must be cleared here: otherwise cursorOf would take its shortcut for this handle after
        // the stop and hand out a null cursor instead of failing with FDB_ERR_NOT_STARTED.
        lastTable = nullptr;
        for (fdb_table* t : liveTables()) {
            // Only the cursor is destroyed. The caller still holds the pointer, so the shell moves
            // to stoppedHandles, where a later fdb_table_close finds and frees it.
            t->cursor.reset();
            stoppedHandles().insert(t);
        }
        liveTables().clear();
        for (fdb_query* q : liveQueries()) {
            q->query.reset();
            stoppedHandles().insert(q);
        }
        liveQueries().clear();
        // Comes last, so that the cursors and queries are gone before the engine stops.
        return fdb::Engine::stop();
    });
}

int fdb_errcode(void) {
    // Bypasses guarded, whose report would overwrite the very error that is being asked for.
    return lastCode;
}

const char* fdb_errmsg(void) {
    // Points into lastMessage itself and is not a copy, so the next call that changes the message
    // ends its validity.
    return lastMessage.c_str();
}

int fdb_add_alias(uint32_t config, const char* name, const char* driver, const char* params,
                  int16_t persistent) {
    return onEngine([&](fdb::Engine& e) -> fdb::Status {
        return e.addAlias(config, name, driver, params, persistent != 0);
    });
}

int fdb_alias_directory(const char* name, char* buf, int size) {
    return onEngine([&](fdb::Engine& e) -> fdb::Status {
        if (!name)
            return fdb::argumentError("Kein Aliasname.");
        std::string dir;
        FDB_RETURN_IF_ERROR(e.aliasDirectory(name, &dir));
        return copyOut(dir, buf, size, "Das Verzeichnis des Alias");
    });
}

int fdb_table_open(const char* alias, const char* file, int read_only, fdb_table** out) {
    // Done before the engine check, so the caller's handle is NULL on every failure, also when no
    // engine runs.
    if (out)
        *out = nullptr;
    return onEngine([&](fdb::Engine& e) -> fdb::Status {
        if (!alias || !file || !out)
            return fdb::argumentError("Fehlende Angabe beim Öffnen einer Tabelle.");
        auto handle = std::make_unique<fdb_table>();
        // Until release() the unique_ptr owns the handle, so a failed open frees it. The insert
        // comes before the release for the same reason: if it throws, nothing leaks and *out stays
        // NULL.
        FDB_RETURN_IF_ERROR(e.openTable(alias, file, read_only != 0, &handle->cursor));
        liveTables().insert(handle.get());
        *out = handle.release();
        return fdb::Status::ok();
    });
}

void fdb_table_close(fdb_table* t) {
    if (!t)
        return;
    // Without this reset a later call with the closed pointer would take the shortcut in cursorOf
    // and read freed memory.
    if (t == lastTable)
        lastTable = nullptr;
    try {
        // erase returns the number removed, so the delete runs only for a handle found in one of
        // the sets. A second close finds nothing and does nothing, and the last error is left
        // alone.
        if (liveTables().erase(t) || stoppedHandles().erase(t))
            delete t;
    } catch (...) {
    }
}

int fdb_field_count(fdb_table* t, int* out) {
    return onCursor(t, [&](fdb::Cursor& c) -> fdb::Status {
        if (!out)
            return noTarget();
        *out = static_cast<int>(c.fields().size());
        return fdb::Status::ok();
    });
}

int fdb_field_info_get(fdb_table* t, int pos, fdb_field_info* out) {
    return onCursor(t, [&](fdb::Cursor& c) -> fdb::Status {
        if (!out)
            return noTarget();
        // The negative test must precede the cast to size_t below, which would turn -1 into a huge
        // index.
        if (pos < 0 || pos >= static_cast<int>(c.fields().size()))
            return fdb::argumentError("Ungültige Feldposition " + std::to_string(pos) + ".");
        const fdb::FieldDef& f = c.fields()[static_cast<std::size_t>(pos)];
        // Zeroes the whole record first. strncpy then writes at most 31 of the 32 bytes of the
        // name, so the last one stays the terminating zero.
        std::memset(out, 0, sizeof *out);
        std::strncpy(out->name, f.name.c_str(), sizeof out->name - 1);
        out->kind = f.kind;
        out->size = f.size;
        out->required = f.required ? 1 : 0;
        return fdb::Status::ok();
    });
}

int fdb_index_fields(fdb_table* t, int* count, int positions[FDB_MAX_INDEX_FIELDS]) {
    return onCursor(t, [&](fdb::Cursor& c) -> fdb::Status {
        if (!count || !positions)
            return noTarget();
        const auto& f = c.indexFields();
        // Checked before anything is written, because the caller's array has room for 8 positions
        // only.
        if (f.size() > FDB_MAX_INDEX_FIELDS)
            return fdb::internalError("Der Index hat mehr Felder, als die Schnittstelle kennt.");
        *count = static_cast<int>(f.size());
        std::copy(f.begin(), f.end(), positions);
        return fdb::Status::ok();
    });
}

int fdb_first(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.first(); });
}
int fdb_next(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.next(); });
}
int fdb_prior(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.prior(); });
}
int fdb_last(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.last(); });
}

// Flags of a handle that is not usable read as set, so that loops end.
int fdb_bof(fdb_table* t) {
    fdb::Cursor* c = nullptr;
    // Calls cursorOf without guarded, so a bad handle gives 1 and the last error stays as it was.
    return cursorOf(t, &c).isOk() ? (c->bof() ? 1 : 0) : 1;
}
int fdb_eof(fdb_table* t) {
    fdb::Cursor* c = nullptr;
    return cursorOf(t, &c).isOk() ? (c->eof() ? 1 : 0) : 1;
}

int fdb_record_count(fdb_table* t, int32_t* out) {
    return onCursor(t, [&](fdb::Cursor& c) -> fdb::Status {
        if (!out)
            return noTarget();
        return c.recordCount(out);
    });
}

int fdb_seek(fdb_table* t, int count, const fdb_value* keys, int* found) {
    // Cleared at the start, so a search that fails reads as not found even if the caller ignores
    // the result code.
    if (found)
        *found = 0;
    return onCursor(t, [&](fdb::Cursor& c) -> fdb::Status {
        if (!found)
            return noTarget();
        bool f = false;
        FDB_RETURN_IF_ERROR(c.seek(count, keys, &f));
        *found = f ? 1 : 0;
        return fdb::Status::ok();
    });
}

int fdb_get(fdb_table* t, int pos, fdb_value* out) {
    return onCursor(t, [&](fdb::Cursor& c) -> fdb::Status {
        if (!out)
            return noTarget();
        return c.get(pos, out);
    });
}

int fdb_update(fdb_table* t, const fdb_value* values) {
    // The array carries no length: it must hold one value for each column of the table.
    return onCursor(t, [&](fdb::Cursor& c) { return c.update(values); });
}
int fdb_append(fdb_table* t, const fdb_value* values) {
    return onCursor(t, [&](fdb::Cursor& c) { return c.append(values); });
}
int fdb_delete(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.remove(); });
}
int fdb_batch_begin(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.batchBegin(); });
}
int fdb_batch_commit(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.batchCommit(); });
}
int fdb_batch_rollback(fdb_table* t) {
    return onCursor(t, [](fdb::Cursor& c) { return c.batchRollback(); });
}

int fdb_query_prepare(const char* alias, const char* sql, fdb_query** out) {
    if (out)
        *out = nullptr;
    return onEngine([&](fdb::Engine& e) -> fdb::Status {
        if (!alias || !sql || !out)
            return fdb::argumentError("Fehlende Angabe für die Abfrage.");
        auto handle = std::make_unique<fdb_query>();
        // Ownership runs as in fdb_table_open: the unique_ptr frees the handle if preparing it or
        // entering it in the set fails.
        FDB_RETURN_IF_ERROR(e.prepareQuery(alias, sql, &handle->query));
        liveQueries().insert(handle.get());
        *out = handle.release();
        return fdb::Status::ok();
    });
}

void fdb_query_close(fdb_query* q) {
    if (!q)
        return;
    try {
        if (liveQueries().erase(q) || stoppedHandles().erase(q))
            delete q;
    } catch (...) {
    }
}

int fdb_query_param_count(fdb_query* q, int* out) {
    return onQuery(q, [&](fdb::Query& query) -> fdb::Status {
        if (!out)
            return noTarget();
        *out = query.paramCount();
        return fdb::Status::ok();
    });
}

int fdb_query_param_name(fdb_query* q, int pos, char* buf, int size) {
    return onQuery(q, [&](fdb::Query& query) -> fdb::Status {
        std::string name;
        FDB_RETURN_IF_ERROR(query.paramName(pos, &name));
        return copyOut(name, buf, size, "Der Name des Parameters");
    });
}

int fdb_query_bind(fdb_query* q, int pos, const fdb_value* value) {
    return onQuery(q, [&](fdb::Query& query) -> fdb::Status {
        // A missing value is reported as FDB_ERR_PARAM, not as the FDB_ERR_ARGUMENT that other
        // null arguments get.
        if (!value)
            return fdb::Status::error(FDB_ERR_PARAM, "Kein Wert für den Parameter.");
        return query.bind(pos, *value);
    });
}

int fdb_query_run(fdb_query* q, fdb_table** result) {
    if (result)
        *result = nullptr;
    return onQuery(q, [&](fdb::Query& query) -> fdb::Status {
        if (!result)
            return noTarget();
        auto handle = std::make_unique<fdb_table>();
        FDB_RETURN_IF_ERROR(query.run(&handle->cursor));
        // The result joins the live tables like an opened one, so the cursor functions accept it
        // and DBIEXIT closes it. Closing the query does not take it out of the set; the caller
        // still has to close it.
        liveTables().insert(handle.get());
        *result = handle.release();
        return fdb::Status::ok();
    });
}

int fdb_release_memory(void) {
    return onEngine([&](fdb::Engine& e) -> fdb::Status {
        e.releaseMemory();
        return fdb::Status::ok();
    });
}

} // extern "C"
