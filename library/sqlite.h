// A thin, owning wrapper of SQLite's C interface: a connection, prepared statements with bound
// parameters (the only way any value reaches a statement), and errors as exceptions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the database; Code is SQLite's primary result code (SQLITE_CORRUPT, …).
class SqlError : public std::runtime_error {
public:
    SqlError(int Code, const std::string& Message) : std::runtime_error(Message), Code(Code) {}
    int Code;
};

class SqliteDb {
public:
    // Opens (ReadWrite: and creates) the file. Throws SqlError.
    SqliteDb(const std::string& FileName, bool ReadWrite);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs statements with no parameters and no rows (the schema, pragmas, BEGIN/COMMIT).
    void Exec(const char* Sql);
    int64_t LastInsertId() const;
    // Stops the statement running on the connection, from any thread: it fails with
    // SQLITE_INTERRUPT. The connection must stay open meanwhile.
    void Interrupt();
    sqlite3* Handle() const { return Db; }
    // Throws SqlError for Code when it is not SQLITE_OK/ROW/DONE.
    void Check(int Code) const;

private:
    sqlite3* Db = nullptr;
};

class Statement {
public:
    Statement(SqliteDb& Db, const char* Sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQLite.
    Statement& Bind(int Index, int64_t Value);
    Statement& Bind(int Index, std::string_view Text);
    // True while there is a row; throws SqlError on failure.
    bool Step();
    // Steps to the end; for statements without rows.
    void Run();
    // Ready for new parameters.
    void Reset();

    int64_t Integer(int Column) const;
    std::string Text(int Column) const;

private:
    SqliteDb& Db;
    sqlite3_stmt* Stmt = nullptr;
};

// BEGIN IMMEDIATE … COMMIT; rolled back when left without Commit (an exception, a cancel).
class Transaction {
public:
    explicit Transaction(SqliteDb& Db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    SqliteDb& Db;
    bool Open = true;
};
