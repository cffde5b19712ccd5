/*
 * Almost every SQLite result code goes through SqliteDb::Check, which turns failures into
 * SqlError. A Statement is prepared on a connection, takes its parameters through Bind, and is
 * read by column after a Step that returned true. Statement and Transaction hold a reference to
 * the SqliteDb, so it must outlive them.
 */
#include "sqlite.h"

#include <sqlite3.h>

SqliteDb::SqliteDb(const std::string& FileName, bool ReadWrite) {
    const int Flags = ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int Code = sqlite3_open_v2(FileName.c_str(), &Db, Flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (Code != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails. Its message is copied before
        // the close frees it, and the close is done here because the destructor does not run when
        // a constructor throws.
        const std::string Message = Db ? sqlite3_errmsg(Db) : sqlite3_errstr(Code);
        sqlite3_close(Db);
        Db = nullptr;
        throw SqlError(Code & 0xFF, Message);
    }
    sqlite3_extended_result_codes(Db, 0);
    sqlite3_busy_timeout(Db, 5000);
}

SqliteDb::~SqliteDb() {
    sqlite3_close_v2(Db);
}

void SqliteDb::Check(int Code) const {
    if (Code == SQLITE_OK || Code == SQLITE_ROW || Code == SQLITE_DONE) return;
    throw SqlError(Code & 0xFF, sqlite3_errmsg(Db));
}

void SqliteDb::Exec(const char* Sql) {
    Check(sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr));
}

int64_t SqliteDb::LastInsertId() const {
    return sqlite3_last_insert_rowid(Db);
}

void SqliteDb::Interrupt() {
    sqlite3_interrupt(Db);
}

Statement::Statement(SqliteDb& Db, const char* Sql) : Db(Db) {
    Db.Check(sqlite3_prepare_v2(Db.Handle(), Sql, -1, &Stmt, nullptr));
}

Statement::~Statement() {
    sqlite3_finalize(Stmt);
}

Statement& Statement::Bind(int Index, int64_t Value) {
    Db.Check(sqlite3_bind_int64(Stmt, Index, Value));
    return *this;
}

Statement& Statement::Bind(int Index, std::string_view Text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so Text may go away before Step.
    Db.Check(
        sqlite3_bind_text64(Stmt, Index, Text.data(), Text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

bool Statement::Step() {
    const int Code = sqlite3_step(Stmt);
    if (Code == SQLITE_ROW) return true;
    if (Code == SQLITE_DONE) return false;
    sqlite3_reset(Stmt);
    Db.Check(Code);
    return false;
}

void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(Stmt);
    sqlite3_clear_bindings(Stmt);
}

int64_t Statement::Integer(int Column) const {
    return sqlite3_column_int64(Stmt, Column);
}

std::string Statement::Text(int Column) const {
    const auto* Bytes = sqlite3_column_text(Stmt, Column);
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its length.
    const int Size = sqlite3_column_bytes(Stmt, Column);
    return Bytes ? std::string(reinterpret_cast<const char*>(Bytes), size_t(Size)) : std::string();
}

Transaction::Transaction(SqliteDb& Db) : Db(Db) {
    Db.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (Open) sqlite3_exec(Db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::Commit() {
    Db.Exec("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, Open stays true and the destructor rolls
    // back.
    Open = false;
}
