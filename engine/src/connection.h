// One SQLite connection to one table file, shared by every handle of the
// process on that file. It never holds a lock between two engine calls:
// reads run to completion, writes are transactions of their own or of an
// open batch.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

#include "engine/src/filestamp.h"
#include "engine/src/rows.h"
#include "engine/src/schema.h"
#include "engine/src/status.h"

namespace fdb {

class Connection {
public:
    // Opens the SQLite file `path` (which must exist and begin like one:
    // else FDB_ERR_BAD_TABLE before SQLite sees it) with the engine's
    // settings: rollback journal, full sync, a busy wait of about 2 s, the
    // German collation. read_only opens it for reading only.
    static Status open(const std::string& path, bool readOnly, std::shared_ptr<Connection>* out);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }
    // Name of the file for messages, e.g. "RAVIV.DB".
    const std::string& fileName() const { return fileName_; }

    // A cached prepared statement, reset, bindings cleared. The statement
    // belongs to the connection; callers reset it when done (StatementUse).
    Status prepare(const std::string& sql, sqlite3_stmt** out);
    // Runs SQL without results.
    Status exec(const char* sql);

    // Increases with every change made through this connection.
    uint64_t generation() const { return generation_; }
    void noteChange() { ++generation_; }
    // Changes committed by other connections: differs after each such commit.
    Status dataVersion(int64_t* out);

    bool inBatch() const { return inBatch_; }
    Status beginBatch();
    Status commitBatch();
    Status rollbackBatch();
    // Runs `work` as one committed transaction, or inside the open batch.
    template <typename Work> Status write(Work&& work);

    // Turns an SQLite result code into a Status with a German message.
    Status error(int rc, const std::string& context = {}) const;

    // The last successful check of the table files: the definition found,
    // the companions read, and the stamps and schema version it rests on.
    struct TableCheck {
        bool done = false;
        TableDef def;
        std::vector<std::string> companions;
        FileStamp directory;
        std::vector<FileStamp> companionStamps;
        FileStamp file;         // the table file itself
        std::string definition; // schema and field descriptions in the file
    };
    TableCheck& tableCheck() { return tableCheck_; }

    // The rows of the whole table in index order, read by a cursor; null
    // unless they were read at this generation and data version. A
    // snapshot found out of date is let go (cursors standing in it keep
    // it until they move on).
    std::shared_ptr<const RowBuffer> snapshot(int64_t dataVersion) {
        if (snapshot_ && !current(snapshotGeneration_, snapshotVersion_, dataVersion))
            snapshot_.reset();
        return snapshot_;
    }
    void setSnapshot(std::shared_ptr<const RowBuffer> rows, int64_t dataVersion) {
        snapshot_ = std::move(rows);
        snapshotGeneration_ = generation_;
        snapshotVersion_ = dataVersion;
        snapshotHint_ = snapshot_->sizes();
    }
    // Room in `rows` for as much as the last snapshot held: its size
    // foretells the next one.
    void reserveForSnapshot(RowBuffer& rows) const { rows.reserve(snapshotHint_); }
    // Whether the table was found too large for a snapshot at this
    // generation and data version; refuseSnapshot notes that it was.
    bool snapshotRefused(int64_t dataVersion) const {
        return current(refusedGeneration_, refusedVersion_, dataVersion);
    }
    void refuseSnapshot(int64_t dataVersion) {
        refusedGeneration_ = generation_;
        refusedVersion_ = dataVersion;
    }

    // Lets go of the idle statements of queries, the pages in SQLite's
    // cache that no statement uses, and the snapshot (cursors standing in
    // it keep it until they move on).
    void releaseMemory() {
        dropQueryStatements();
        sqlite3_db_release_memory(db_);
        snapshot_.reset();
    }

    // Idle statements of queries by their text, the most recent last: a
    // query prepared again takes its statement from here instead of
    // preparing it anew. At most kKeptQueries stay; they are dropped when
    // the table's files are checked anew.
    static constexpr std::size_t kKeptQueries = 8;
    sqlite3_stmt* takeQueryStatement(const std::string& sql);
    void keepQueryStatement(std::string sql, sqlite3_stmt* stmt);
    void dropQueryStatements();

    // Whether the view libri has been made on this connection.
    bool hasBookView() const { return bookView_; }
    void noteBookView() { bookView_ = true; }

    // While set, the connection's authorizer lets only reading statements
    // be prepared (queries from outside).
    void setQueryOnly(bool on) { queryOnly_ = on; }

private:
    Connection() = default;
    Status beginWrite();
    Status endWrite(const Status& workStatus);
    static int authorize(void* self, int action, const char*, const char*, const char*,
                         const char*);

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    bool inBatch_ = false;
    bool queryOnly_ = false;
    bool bookView_ = false;
    bool current(uint64_t generation, int64_t version, int64_t dataVersion) const {
        return generation == generation_ && version == dataVersion;
    }

    std::shared_ptr<const RowBuffer> snapshot_;
    uint64_t snapshotGeneration_ = 0;
    int64_t snapshotVersion_ = 0;
    RowBuffer::Sizes snapshotHint_;
    uint64_t refusedGeneration_ = 0;
    int64_t refusedVersion_ = 0;
    uint64_t generation_ = 1;
    std::string path_;
    std::string fileName_;
    std::map<std::string, sqlite3_stmt*> statements_;
    std::vector<std::pair<std::string, sqlite3_stmt*>> idleQueries_;
    TableCheck tableCheck_;
};

// Resets a statement when leaving scope, so that no read stays open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
    ~StatementUse() {
        if (s_)
            sqlite3_reset(s_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* s_;
};

template <typename Work> Status Connection::write(Work&& work) {
    FDB_RETURN_IF_ERROR(beginWrite());
    Status s = work();
    return endWrite(s);
}

} // namespace fdb
