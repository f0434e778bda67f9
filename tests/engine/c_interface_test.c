/* A plain C program against folixdb.h: the interface compiles as C and its
 * main calls work on the shipped tables, opened read-only. */
#include "engine/include/folixdb.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            fprintf(stderr, "%s:%d: check failed: %s (%s)\n", __FILE__, __LINE__, #cond,           \
                    fdb_errmsg());                                                                 \
            return 1;                                                                              \
        }                                                                                          \
    } while (0)

int main(void) {
    char dir[] = "/tmp/folix-c-test-XXXXXX";
    char ini[256], cfg[256], params[512];
    EngineEnvironment env;
    fdb_table* t = NULL;
    fdb_field_info info;
    int32_t count = -1;
    int fields = 0;
    FILE* f;

    CHECK(sizeof(EngineEnvironment) == 230);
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
    CHECK(DBIINITFN(118, &env) == FDB_ERR_VERSION);
    CHECK(DBIINITFN(FDB_INTERFACE_VERSION, &env) == FDB_OK);
    snprintf(params, sizeof params, "PATH:%s", FOLIX_DIST_DIR);
    CHECK(fdb_add_alias(0, "folix", NULL, params, 0) == FDB_OK);
    CHECK(fdb_add_alias(0, "FOLIX", NULL, params, 0) == FDB_ALIAS_EXISTS);

    CHECK(fdb_table_open("folix", "raviv.db", 1, &t) == FDB_OK);
    CHECK(fdb_field_count(t, &fields) == FDB_OK && fields == 14);
    CHECK(fdb_field_info_get(t, 2, &info) == FDB_OK);
    CHECK(strcmp(info.name, "Autor") == 0 && info.kind == FDB_TEXT && info.size == 20 &&
          info.required == 1);
    CHECK(fdb_record_count(t, &count) == FDB_OK && count == 0);
    CHECK(fdb_bof(t) == 1 && fdb_eof(t) == 1);
    CHECK(fdb_delete(t) == FDB_ERR_READ_ONLY);
    CHECK(fdb_errcode() == FDB_ERR_READ_ONLY && strlen(fdb_errmsg()) > 0);
    fdb_table_close(t);
    fdb_table_close(NULL);

    CHECK(DBIEXIT() == FDB_OK);
    CHECK(DBIEXIT() == FDB_ERR_NOT_STARTED);
    unlink(ini);
    unlink(cfg);
    rmdir(dir);
    return 0;
}
