// A stand-in engine library for tests of the programs that load the engine.
// Every entry point of folixdb.h exists (checked against the header). Start,
// add alias and stop append one line each to the file named by
// FAKE_ENGINE_CALLS and return the codes in FAKE_ENGINE_INIT_RESULT,
// FAKE_ENGINE_ADD_RESULT and FAKE_ENGINE_EXIT_RESULT (default 0); the other
// entries do nothing: no table or query opens, so every call on a handle is
// a misuse. Built once complete and once without fdb_query_run.
#include "engine/include/folixdb.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int scriptedResult(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? static_cast<int>(std::strtol(value, nullptr, 0)) : FDB_OK;
}

void record(const std::string& line) {
    const char* path = std::getenv("FAKE_ENGINE_CALLS");
    if (!path)
        return;
    if (std::FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

// A text field of the environment record: up to its terminator, which must
// lie inside the field.
std::string field(const char* text, size_t size) {
    size_t n = 0;
    while (n < size && text[n])
        ++n;
    return n < size ? std::string(text, n) : "<not ended>";
}

} // namespace

extern "C" {

int DBIINITFN(uint16_t version, const EngineEnvironment* env) {
    record("init version=" + std::to_string(version) +
           " WorkDir=" + field(env->WorkDir, sizeof env->WorkDir) +
           " IniFile=" + field(env->IniFile, sizeof env->IniFile) +
           " ForceLocalInit=" + std::to_string(env->ForceLocalInit) +
           " Language=" + field(env->Language, sizeof env->Language) +
           " ClientName=" + field(env->ClientName, sizeof env->ClientName));
    return scriptedResult("FAKE_ENGINE_INIT_RESULT");
}
int DBIEXIT(void) {
    record("exit");
    return scriptedResult("FAKE_ENGINE_EXIT_RESULT");
}
int fdb_errcode(void) {
    return FDB_OK;
}
const char* fdb_errmsg(void) {
    return "fake engine";
}
int fdb_add_alias(uint32_t config, const char* name, const char* driver, const char* params,
                  int16_t persistent) {
    record("add config=" + std::to_string(config) + " name=" + name +
           " driver=" + (driver ? driver : "null") + " params=" + params +
           " persistent=" + std::to_string(persistent));
    return scriptedResult("FAKE_ENGINE_ADD_RESULT");
}
int fdb_alias_directory(const char*, char*, int) {
    return FDB_ERR_NO_ALIAS;
}
int fdb_table_open(const char*, const char*, int, fdb_table** out) {
    *out = nullptr;
    return FDB_ERR_NO_TABLE;
}
void fdb_table_close(fdb_table*) {}
int fdb_field_count(fdb_table*, int*) {
    return FDB_ERR_MISUSE;
}
int fdb_field_info_get(fdb_table*, int, fdb_field_info*) {
    return FDB_ERR_MISUSE;
}
int fdb_index_fields(fdb_table*, int*, int[FDB_MAX_INDEX_FIELDS]) {
    return FDB_ERR_MISUSE;
}
int fdb_first(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_next(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_prior(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_last(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_bof(fdb_table*) {
    return 1;
}
int fdb_eof(fdb_table*) {
    return 1;
}
int fdb_record_count(fdb_table*, int32_t*) {
    return FDB_ERR_MISUSE;
}
int fdb_seek(fdb_table*, int, const fdb_value*, int*) {
    return FDB_ERR_MISUSE;
}
int fdb_get(fdb_table*, int, fdb_value*) {
    return FDB_ERR_MISUSE;
}
int fdb_update(fdb_table*, const fdb_value*) {
    return FDB_ERR_MISUSE;
}
int fdb_append(fdb_table*, const fdb_value*) {
    return FDB_ERR_MISUSE;
}
int fdb_delete(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_batch_begin(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_batch_commit(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_batch_rollback(fdb_table*) {
    return FDB_ERR_MISUSE;
}
int fdb_query_prepare(const char*, const char*, fdb_query** out) {
    *out = nullptr;
    return FDB_ERR_SQL;
}
void fdb_query_close(fdb_query*) {}
int fdb_query_param_count(fdb_query*, int*) {
    return FDB_ERR_MISUSE;
}
int fdb_query_param_name(fdb_query*, int, char*, int) {
    return FDB_ERR_MISUSE;
}
int fdb_query_bind(fdb_query*, int, const fdb_value*) {
    return FDB_ERR_MISUSE;
}
int fdb_release_memory(void) {
    return FDB_OK;
}
#ifndef FAKE_ENGINE_INCOMPLETE
int fdb_query_run(fdb_query*, fdb_table** result) {
    *result = nullptr;
    return FDB_ERR_MISUSE;
}
#endif
}
