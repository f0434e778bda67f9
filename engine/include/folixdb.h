/*
 * folixdb.h - the C interface of the book catalogue's database engine.
 *
 * Conventions:
 *  1. One engine per process. DBIINITFN starts it, DBIEXIT stops it. Every
 *     other call needs a started engine and fails with FDB_ERR_NOT_STARTED
 *     otherwise.
 *  2. Handles are opaque (fdb_table, fdb_query). A constructor writes the
 *     handle through its last argument (fdb_table **out) and sets *out to
 *     NULL on failure. A handle is usable until its close function or
 *     DBIEXIT; the close function frees it, also after DBIEXIT, and is a
 *     harmless no-op for NULL.
 *  3. Every call that can fail returns an int result code from the block
 *     below; FDB_OK is 0. Codes are never renumbered, only appended. A call
 *     on a handle that is NULL, closed or left over from an earlier start
 *     is a misuse and fails with FDB_ERR_MISUSE (fdb_bof and fdb_eof then
 *     read 1, so that loops end).
 *  4. Errors: the engine keeps one last error per thread. Every call that
 *     returns a result code sets it to that result: after a failure
 *     fdb_errcode() gives the code and fdb_errmsg() a German message, after
 *     a success FDB_OK and "". fdb_bof, fdb_eof, the close functions and
 *     the two error calls leave it as it is. The message belongs to the
 *     engine and stays valid until the next call that sets it.
 *  5. Texts are UTF-8, zero-ended. A text handed to the engine stays the
 *     caller's. A text handed out in an fdb_value belongs to the handle and
 *     stays valid until the next call on that handle. A text that the
 *     engine writes into a caller's buffer is never cut: when it does not
 *     fit, the call fails with FDB_ERR_TOO_LONG and the buffer holds "".
 *  6. Limits stand in one block below (FDB_..._SIZE: bytes of a buffer, the
 *     terminating zero included; FDB_MAX_...: what the name counts).
 *  7. Single-threaded: one thread uses the engine and its handles.
 *  8. Dates are day numbers: 1 January of year 1 is day 1. Currency values
 *     are doubles. A field without a value has the kind FDB_NULL.
 *  9. A table is a cursor over its rows in the order of its index: the
 *     secondary index 0 when the table has one (RAVIV: Autor, Titel), else
 *     the primary key. Texts order in German dictionary order with an exact
 *     tie-break; equality of texts is exact (case, trailing blanks).
 */
#ifndef FOLIXDB_H
#define FOLIXDB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define FDB_EXPORT __attribute__((visibility("default")))
#else
#define FDB_EXPORT
#endif

/* The interface version that callers pass to DBIINITFN. */
#define FDB_INTERFACE_VERSION 119

/* The file name of the engine's shared library. */
#define FDB_LIBRARY_NAME "libfolixdb.so"

/* Result codes. */
#define FDB_OK 0                   /* success */
#define FDB_ERR_VERSION 0x2601     /* unsupported interface version */
#define FDB_ERR_ENVIRONMENT 0x2602 /* environment record unusable */
#define FDB_ERR_NOT_STARTED 0x2603 /* engine not started */
#define FDB_ERR_STARTED 0x2604     /* engine already started */
#define FDB_ERR_CONFIG 0x2605      /* configuration file unreadable or damaged */
#define FDB_ERR_ARGUMENT 0x2606    /* invalid argument (NULL, bad position, ...) */
#define FDB_ERR_NO_ALIAS 0x2607    /* unknown alias */
#define FDB_ERR_NO_TABLE 0x2608    /* table file not found */
#define FDB_ERR_BAD_TABLE 0x2609   /* not a table, damaged, or companions disagree */
#define FDB_ERR_LOCKED 0x260a      /* table locked by another program */
#define FDB_ERR_IO 0x260b          /* read or write failure of a file */
#define FDB_ERR_READ_ONLY 0x260c   /* write on a read-only table or result */
#define FDB_ERR_NO_RECORD 0x260d   /* no current record (empty table) */
#define FDB_ERR_KEY_VIOL 0x260e    /* a row with that primary key exists */
#define FDB_ERR_SQL 0x260f         /* query text refused */
#define FDB_ERR_PARAM 0x2610       /* parameter missing or of a wrong kind */
#define FDB_ERR_DRIVER 0x2611      /* unknown driver type */
#define FDB_ERR_NO_MEMORY 0x2612   /* out of memory */
#define FDB_ERR_INTERNAL 0x2613    /* unexpected failure inside the engine */
#define FDB_ERR_NO_INDEX 0x2614    /* key search on a result without an index */
#define FDB_ALIAS_EXISTS 10009     /* an alias of that name exists, left unchanged */
#define FDB_ERR_MISUSE 0x2615      /* handle NULL, closed, or from an earlier start */
#define FDB_ERR_TOO_LONG 0x2616    /* a text does not fit the caller's buffer; nothing cut */

/* Limits. */
#define FDB_ENV_PATH_SIZE 82        /* EngineEnvironment.WorkDir and .IniFile */
#define FDB_ENV_NAME_SIZE 32        /* EngineEnvironment.Language and .ClientName */
#define FDB_FIELD_NAME_SIZE 32      /* fdb_field_info.name */
#define FDB_PATH_SIZE 4096          /* a buffer for any directory of fdb_alias_directory */
#define FDB_MAX_INDEX_FIELDS 8      /* fields of one index (fdb_index_fields) */
#define FDB_MAX_TEXT_WIDTH 255      /* characters of a text field */
#define FDB_MAX_TABLE_NAME 8        /* characters of a table name before ".DB" */
#define FDB_MAX_ALIAS_NAME 128      /* characters of an alias name */
#define FDB_MAX_ALIAS_DIRECTORY 255 /* bytes of the directory after "PATH:" */

/* Field kinds. */
#define FDB_NULL 0     /* no value */
#define FDB_TEXT 1     /* text of a fixed maximal width in characters */
#define FDB_INT16 2    /* 16-bit signed integer */
#define FDB_INT32 3    /* 32-bit signed integer */
#define FDB_DATE 4     /* day number */
#define FDB_CURRENCY 5 /* floating amount */

/* The record handed to DBIINITFN: 230 bytes, zero-ended texts. */
#pragma pack(push, 1)
typedef struct EngineEnvironment {
    char WorkDir[FDB_ENV_PATH_SIZE];    /* working directory */
    char IniFile[FDB_ENV_PATH_SIZE];    /* configuration file; empty: the default one */
    uint16_t ForceLocalInit;            /* 16-bit Boolean */
    char Language[FDB_ENV_NAME_SIZE];   /* empty: the default */
    char ClientName[FDB_ENV_NAME_SIZE]; /* name of the calling program */
} EngineEnvironment;
#pragma pack(pop)

/* One field value. kind FDB_NULL means no value. */
typedef struct fdb_value {
    int kind;         /* FDB_NULL, FDB_TEXT, FDB_INT16, FDB_INT32, FDB_DATE, FDB_CURRENCY */
    int32_t i;        /* FDB_INT16, FDB_INT32 */
    double d;         /* FDB_DATE (day number), FDB_CURRENCY */
    const char* text; /* FDB_TEXT: UTF-8, zero-ended */
} fdb_value;

/* Description of one column. */
typedef struct fdb_field_info {
    char name[FDB_FIELD_NAME_SIZE]; /* as stored, e.g. "Buchindex" */
    int kind;                       /* FDB_TEXT ... FDB_CURRENCY */
    int size;                       /* width in characters for FDB_TEXT, else 0 */
    int required;                   /* 1 when the column must have a value */
} fdb_field_info;

typedef struct fdb_table fdb_table;
typedef struct fdb_query fdb_query;

/* Starts the engine. REQUIRES: version 119, env not NULL. Reads the alias
 * configuration; env->IniFile, when not empty, names the configuration file
 * to use instead of the default one. */
FDB_EXPORT int DBIINITFN(uint16_t version, const EngineEnvironment* env);

/* Stops the engine: closes every handle still open. FDB_ERR_NOT_STARTED when
 * it was not started. */
FDB_EXPORT int DBIEXIT(void);

/* Code and German message of the thread's last error (convention 4). */
FDB_EXPORT int fdb_errcode(void);
FDB_EXPORT const char* fdb_errmsg(void);

/* Adds an alias. config: 0 (the engine's own configuration); driver: NULL
 * (the standard driver); params: "PATH:" followed by the directory (a DOS
 * path such as C:\DUDOZE or a native absolute path); persistent: 1 writes it
 * to the configuration file at once (atomically). FDB_ALIAS_EXISTS when the
 * name is taken (compared without case); the old alias stays. */
FDB_EXPORT int fdb_add_alias(uint32_t config, const char* name, const char* driver,
                             const char* params, int16_t persistent);

/* Writes the native directory of an alias into buf of `size` bytes
 * (zero-ended; FDB_PATH_SIZE bytes take any directory). FDB_ERR_NO_ALIAS
 * when unknown, FDB_ERR_TOO_LONG when it does not fit. */
FDB_EXPORT int fdb_alias_directory(const char* name, char* buf, int size);

/* Opens the table `file` (a DOS name such as "RAVIV.DB", any case) in the
 * directory of `alias`. read_only: 1 refuses every write. The cursor stands
 * on the first row (bof set; eof set too when the table is empty). */
FDB_EXPORT int fdb_table_open(const char* alias, const char* file, int read_only, fdb_table** out);
FDB_EXPORT void fdb_table_close(fdb_table* t);

/* Columns in table order. A name of a query result's column longer than
 * FDB_FIELD_NAME_SIZE - 1 bytes is shortened at a character boundary. */
FDB_EXPORT int fdb_field_count(fdb_table* t, int* out);
FDB_EXPORT int fdb_field_info_get(fdb_table* t, int pos, fdb_field_info* out);

/* Positions of the fields of the cursor's index, in key order. */
FDB_EXPORT int fdb_index_fields(fdb_table* t, int* count, int positions[FDB_MAX_INDEX_FIELDS]);

/* Cursor moves in index order. first: bof=1; next past the last row: the
 * cursor stays on the last row and eof=1; prior before the first row: stays
 * and bof=1; last: eof=1. An empty table has bof=eof=1. A successful move to
 * another row clears both flags (except as said for first and last). */
FDB_EXPORT int fdb_first(fdb_table* t);
FDB_EXPORT int fdb_next(fdb_table* t);
FDB_EXPORT int fdb_prior(fdb_table* t);
FDB_EXPORT int fdb_last(fdb_table* t);
FDB_EXPORT int fdb_bof(fdb_table* t); /* flag, 0 or 1 */
FDB_EXPORT int fdb_eof(fdb_table* t); /* flag, 0 or 1 */

/* Number of rows. */
FDB_EXPORT int fdb_record_count(fdb_table* t, int32_t* out);

/* Key search on the leading `count` fields of the cursor's index, values
 * compared exactly. Found: the first matching row in index order becomes
 * current, *found=1. Not found: the position is kept, *found=0. */
FDB_EXPORT int fdb_seek(fdb_table* t, int count, const fdb_value* keys, int* found);

/* Reads field `pos` of the current row. FDB_ERR_NO_RECORD on an empty table. */
FDB_EXPORT int fdb_get(fdb_table* t, int pos, fdb_value* out);

/* Writes a whole row of field_count values (texts longer than their field
 * are cut to its width). update rewrites the current row, append adds a new
 * one; afterwards the written row is current. Each call is one committed
 * transaction unless a batch is open. */
FDB_EXPORT int fdb_update(fdb_table* t, const fdb_value* values);
FDB_EXPORT int fdb_append(fdb_table* t, const fdb_value* values);

/* Deletes the current row; the following row becomes current, the previous
 * one when the last row was deleted; on an emptied table bof=eof=1. */
FDB_EXPORT int fdb_delete(fdb_table* t);

/* A batch: the writes between begin and commit are one transaction.
 * rollback drops them. */
FDB_EXPORT int fdb_batch_begin(fdb_table* t);
FDB_EXPORT int fdb_batch_commit(fdb_table* t);
FDB_EXPORT int fdb_batch_rollback(fdb_table* t);

/* Local SQL over the tables of `alias`: the name libri stands for RAVIV.DB.
 * Named parameters (:name) are numbered from 0 in order of appearance. */
FDB_EXPORT int fdb_query_prepare(const char* alias, const char* sql, fdb_query** out);
FDB_EXPORT void fdb_query_close(fdb_query* q);
FDB_EXPORT int fdb_query_param_count(fdb_query* q, int* out);
/* Name of parameter pos without the colon, into buf of `size` bytes;
 * FDB_ERR_TOO_LONG when it does not fit. */
FDB_EXPORT int fdb_query_param_name(fdb_query* q, int pos, char* buf, int size);
/* Binds parameter pos. Every parameter must be bound before running. */
FDB_EXPORT int fdb_query_bind(fdb_query* q, int pos, const fdb_value* value);
/* Runs the query. The result is a read-only table handle: every column of
 * the result in order, the rows in the order of the query, cursor on the
 * first row. The caller closes it with fdb_table_close; the query may be
 * bound and run again. */
FDB_EXPORT int fdb_query_run(fdb_query* q, fdb_table** result);

/* Gives back the memory that the engine keeps only to be faster: the page
 * caches of the open table files, the snapshots of small tables that no
 * cursor stands in and the prepared statements of closed queries. Later
 * reads give the same rows, the first ones slower. */
FDB_EXPORT int fdb_release_memory(void);

#ifdef __cplusplus
}
#endif

#endif /* FOLIXDB_H */
