/* A plain C program against folixdb.h: the interface compiles as C and its
 * main calls work on the shipped tables, opened read-only; the thread's last
 * error, the misuse of handles, texts that do not fit their buffer and the
 * named limits. */
#include "engine/include/folixdb.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* One main runs its checks in a fixed sequence on shared variables: calls before the start, start
   and alias, a table, misused handles, text buffers, then a stop with a table still open. Each
   block relies on the engine state left by the one above it, so blocks cannot be reordered freely.
   CHECK prints the failed condition with the thread's last error and returns 1 from main, so the
   first failure ends the program. */
#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, #cond,           \
                    fdb_errmsg());                                                                 \
            return 1;                                                                              \
        }                                                                                          \
    } while (0)

int main(void) {
    /* An array and not a pointer to a literal, because mkdtemp writes the generated name over the
       six X in place. */
    char dir[] = "/tmp/folix-c-test-XXXXXX";
    char ini[256], cfg[256], params[512];
    EngineEnvironment env;
    fdb_table* t = NULL;
    fdb_table* stale = NULL;
    fdb_query* q = NULL;
    fdb_field_info info;
    char small[4];
    char path[FDB_PATH_SIZE];
    /* Six bytes hold "autor" and its ending zero exactly: below, a size of 5 is refused and a size
       of 6 succeeds. */
    char name[6];
    int positions[FDB_MAX_INDEX_FIELDS];
    int keys = 0;
    /* Starts at -1 so that the expected count of 0 must have been written by the call. */
    int32_t count = -1;
    int fields = 0;
    FILE* f;

    /* The structure is passed across the interface, so a changed field or added padding that
       alters its size must fail here. */
    CHECK(sizeof(EngineEnvironment) == 230);
    CHECK(sizeof env.WorkDir == FDB_ENV_PATH_SIZE && sizeof env.IniFile == FDB_ENV_PATH_SIZE);
    CHECK(sizeof env.Language == FDB_ENV_NAME_SIZE && sizeof env.ClientName == FDB_ENV_NAME_SIZE);
    CHECK(sizeof info.name == FDB_FIELD_NAME_SIZE);
    CHECK(mkdtemp(dir) != NULL);
    snprintf(ini, sizeof ini, "%s/WIN.INI", dir);
    snprintf(cfg, sizeof cfg, "%s/IDAPI.CFG", dir);
    f = fopen(ini, "w");
    CHECK(f != NULL);
    fprintf(f, "[IDAPI]\nCONFIGFILE01=%s\n", cfg);
    fclose(f);
    setenv("WININI", ini, 1);

    memset(&env, 0, sizeof env);
    CHECK(fdb_table_open("folix", "RAVIV.DB", 1, &t) == FDB_ERR_NOT_STARTED);
    CHECK(t == NULL);
    /* A refused version leaves the engine stopped but startable: the next call uses the same
       environment and succeeds. */
    CHECK(DBIINITFN(118, &env) == FDB_ERR_VERSION);
    CHECK(DBIINITFN(FDB_INTERFACE_VERSION, &env) == FDB_OK);
    snprintf(params, sizeof params, "PATH:%s", FOLIX_DIST_DIR);
    CHECK(fdb_add_alias(0, "folix", NULL, params, 0) == FDB_OK);
    /* Alias names are compared without regard to case, so "FOLIX" clashes with the "folix" just
       added. */
    CHECK(fdb_add_alias(0, "FOLIX", NULL, params, 0) == FDB_ALIAS_EXISTS);

    CHECK(fdb_table_open("folix", "raviv.db", 1, &t) == FDB_OK);
    CHECK(fdb_field_count(t, &fields) == FDB_OK && fields == 14);
    CHECK(fdb_field_info_get(t, 2, &info) == FDB_OK);
    CHECK(strcmp(info.name, "Autor") == 0 && info.kind == FDB_TEXT && info.size == 20 &&
          info.required == 1);
    CHECK(fdb_record_count(t, &count) == FDB_OK && count == 0);
    CHECK(fdb_bof(t) == 1 && fdb_eof(t) == 1);
    CHECK(fdb_delete(t) == FDB_ERR_READ_ONLY);
    /* The error of the refused delete stays readable through both calls; asking for the code does
       not clear the message. */
    CHECK(fdb_errcode() == FDB_ERR_READ_ONLY && strlen(fdb_errmsg()) > 0);
    CHECK(fdb_index_fields(t, &keys, positions) == FDB_OK && keys == 2);
    CHECK(positions[0] == 2 && positions[1] == 3); /* Autor, Titel */
    /* A call that succeeds resets the error, so nothing is left of the refused delete. */
    CHECK(fdb_errcode() == FDB_OK && fdb_errmsg()[0] == '\0');
    CHECK(fdb_release_memory() == FDB_OK);
    CHECK(fdb_first(t) == FDB_OK && fdb_eof(t) == 1);
    fdb_table_close(t);
    fdb_table_close(NULL);

    /* A NULL handle is a misuse; so is one closed by an earlier stop. */
    CHECK(fdb_first(NULL) == FDB_ERR_MISUSE && fdb_errcode() == FDB_ERR_MISUSE);
    CHECK(fdb_eof(NULL) == 1 && fdb_errcode() == FDB_ERR_MISUSE);
    CHECK(fdb_query_run(NULL, &t) == FDB_ERR_MISUSE && t == NULL);

    /* Texts handed out are whole or refused, never cut. */
    small[0] = 'x';
    /* The 'x' put in before shows that a refused call empties the buffer and does not leave the
       old text standing. */
    CHECK(fdb_alias_directory("folix", small, sizeof small) == FDB_ERR_TOO_LONG);
    CHECK(small[0] == '\0' && fdb_errcode() == FDB_ERR_TOO_LONG && strlen(fdb_errmsg()) > 0);
    CHECK(fdb_alias_directory("folix", path, sizeof path) == FDB_OK);
    CHECK(strcmp(path, FOLIX_DIST_DIR) == 0);
    CHECK(fdb_query_prepare("folix", "select * from libri where autor = :autor", &q) == FDB_OK);
    CHECK(fdb_query_param_name(q, 0, name, 5) == FDB_ERR_TOO_LONG && name[0] == '\0');
    CHECK(fdb_query_param_name(q, 0, name, sizeof name) == FDB_OK && strcmp(name, "autor") == 0);
    fdb_query_close(q);

    /* Left open across the stop on purpose. While the engine is stopped the handle reports "not
       started"; after the next start it is a misuse, since it belongs to the engine before. */
    CHECK(fdb_table_open("folix", "AUTOR.DB", 1, &stale) == FDB_OK);
    CHECK(DBIEXIT() == FDB_OK);
    CHECK(fdb_first(stale) == FDB_ERR_NOT_STARTED);
    CHECK(DBIINITFN(FDB_INTERFACE_VERSION, &env) == FDB_OK);
    CHECK(fdb_first(stale) == FDB_ERR_MISUSE && fdb_bof(stale) == 1);
    fdb_table_close(stale);

    CHECK(DBIEXIT() == FDB_OK);
    CHECK(DBIEXIT() == FDB_ERR_NOT_STARTED);
    CHECK(fdb_release_memory() == FDB_ERR_NOT_STARTED);
    /* rmdir takes an empty directory only, so both files go first; the results are not checked, as
       the configuration file may not exist. */
    unlink(ini);
    unlink(cfg);
    rmdir(dir);
    return 0;
}
