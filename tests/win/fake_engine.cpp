// A stand-in engine library for the loader tests: every entry point exists
// (checked against folixdb.h) and does nothing. Built once complete and once
// without fdb_query_run.
#include "folixdb.h"

extern "C" {

int DBIINITFN(uint16_t, const EngineEnvironment*) {
    return FDB_OK;
}
int DBIEXIT(void) {
    return FDB_OK;
}
int fdb_errcode(void) {
    return FDB_OK;
}
const char* fdb_errmsg(void) {
    return "fake engine";
}
int fdb_add_alias(uint32_t, const char*, const char*, const char*, int16_t) {
    return FDB_OK;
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
    return FDB_ERR_ARGUMENT;
}
int fdb_field_info_get(fdb_table*, int, fdb_field_info*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_index_fields(fdb_table*, int*, int[8]) {
    return FDB_ERR_ARGUMENT;
}
int fdb_first(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_next(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_prior(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_last(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_bof(fdb_table*) {
    return 1;
}
int fdb_eof(fdb_table*) {
    return 1;
}
int fdb_record_count(fdb_table*, int32_t*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_seek(fdb_table*, int, const fdb_value*, int*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_get(fdb_table*, int, fdb_value*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_update(fdb_table*, const fdb_value*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_append(fdb_table*, const fdb_value*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_delete(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_batch_begin(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_batch_commit(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_batch_rollback(fdb_table*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_query_prepare(const char*, const char*, fdb_query** out) {
    *out = nullptr;
    return FDB_ERR_SQL;
}
void fdb_query_close(fdb_query*) {}
int fdb_query_param_count(fdb_query*, int*) {
    return FDB_ERR_ARGUMENT;
}
int fdb_query_param_name(fdb_query*, int, char*, int) {
    return FDB_ERR_ARGUMENT;
}
int fdb_query_bind(fdb_query*, int, const fdb_value*) {
    return FDB_ERR_ARGUMENT;
}
#ifndef FAKE_ENGINE_INCOMPLETE
int fdb_query_run(fdb_query*, fdb_table** result) {
    *result = nullptr;
    return FDB_ERR_ARGUMENT;
}
#endif
}
