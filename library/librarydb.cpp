#include "librarydb.h"

#include "schema.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Why an existing file at the library's path is not a library we can open, or "" when it is one
// (or a new, empty database). Throws SqlError when reading it fails.
std::string WhyNotALibrary(SqliteDb& Db) {
    Statement Id(Db, "PRAGMA application_id");
    Id.Step();
    const int64_t AppId = Id.Integer(0);
    Statement Version(Db, "PRAGMA user_version");
    Version.Step();
    const int64_t SchemaVersion = Version.Integer(0);
    Statement Tables(Db, "SELECT count(*) FROM sqlite_master");
    Tables.Step();
    if (AppId == 0 && Tables.Integer(0) == 0) return {};
    if (AppId != LibraryApplicationId) return "it is a database of another program";
    if (SchemaVersion > LibrarySchemaVersion)
        throw LibraryError("The library " + std::string(sqlite3_db_filename(Db.Handle(), "main")) +
                           " was made by a newer version of Quillomarde; it is left as it is.");
    Statement Schema(Db, "SELECT count(*) FROM sqlite_master WHERE name IN "
                         "('sources', 'pieces', 'piece_text')");
    Schema.Step();
    if (Schema.Integer(0) != 3) return "its tables are missing";
    return {};
}

std::unique_ptr<SqliteDb> OpenFile(const std::string& Path) {
    auto Db = std::make_unique<SqliteDb>(Path, true);
    if (sqlite3_db_readonly(Db->Handle(), "main") == 1)
        throw LibraryError("The library " + Path + " cannot be written (read-only).");
    return Db;
}

// The tables are made in a transaction that looks again first: the window's search and its adding
// may open a new library at the same time.
void Prepare(SqliteDb& Db) {
    Db.Exec("PRAGMA journal_mode = WAL");
    Db.Exec("PRAGMA synchronous = NORMAL");
    // Searches read the pages in place, mapped into memory, rather than one system call a page.
    Db.Exec("PRAGMA mmap_size = 1073741824");
    Db.Exec("PRAGMA cache_size = -32768");
    Transaction Making(Db);
    Statement Tables(Db, "SELECT count(*) FROM sqlite_master");
    Tables.Step();
    if (Tables.Integer(0) == 0) Db.Exec(LibrarySchema);
    Making.Commit();
}

std::string Stamp() {
    const std::time_t Now = std::time(nullptr);
    std::tm Local{};
    localtime_r(&Now, &Local);
    char Text[32];
    std::strftime(Text, sizeof Text, "%Y%m%d-%H%M%S", &Local);
    return Text;
}

void SetAside(const std::string& Path, const std::string& NewName) {
    std::error_code Error;
    fs::rename(Path, NewName, Error);
    if (Error)
        throw LibraryError("The library " + Path + " cannot be set aside: " + Error.message() +
                           ".");
    for (const char* Companion : {"-wal", "-shm", "-journal"}) {
        fs::rename(Path + Companion, NewName + Companion, Error);
    }
}

} // namespace

std::string SetAsideName(const std::string& Path) {
    const std::string Base = Path + ".set-aside-" + Stamp();
    std::string Name = Base;
    std::error_code Error;
    for (int N = 2; fs::exists(Name, Error) || fs::exists(Name + "-wal", Error); ++N)
        Name = Base + "-" + std::to_string(N);
    return Name;
}

LibraryDb::LibraryDb(const std::string& Path) : FilePath(Path) {
    std::error_code Error;
    const fs::path Folder = fs::path(Path).parent_path();
    if (!Folder.empty()) fs::create_directories(Folder, Error);
    if (Error)
        throw LibraryError("The library's folder " + Folder.string() +
                           " cannot be made: " + Error.message() + ".");
    if (fs::exists(Path, Error) && !fs::is_regular_file(Path, Error))
        throw LibraryError("The library " + Path + " is not a file.");
    std::string Why;
    try {
        Db = OpenFile(Path);
        Why = WhyNotALibrary(*Db);
        if (Why.empty()) {
            Prepare(*Db);
            return;
        }
    } catch (const SqlError& E) {
        if (!IsDamage(E))
            throw LibraryError("The library " + Path + " cannot be opened: " + E.what() + ".");
        Why = std::string("it is damaged (") + E.what() + ")";
    }
    StartAgain(Why);
}

bool LibraryDb::IsDamage(const SqlError& Error) {
    return Error.Code == SQLITE_CORRUPT || Error.Code == SQLITE_NOTADB;
}

void LibraryDb::CheckWhole() {
    std::string Problem;
    try {
        Statement Check(*Db, "PRAGMA quick_check(1)");
        if (Check.Step() && Check.Text(0) != "ok") Problem = Check.Text(0);
    } catch (const SqlError& E) {
        if (!IsDamage(E)) throw;
        Problem = E.what();
    }
    if (!Problem.empty()) StartAgain("it is damaged (" + Problem + ")");
}

void LibraryDb::StartAgain(const std::string& Why) {
    Db.reset();
    const std::string NewName = SetAsideName(FilePath);
    SetAside(FilePath, NewName);
    SetAsideNotice = "The library " + FilePath + " could not be used: " + Why +
                     ". It was renamed " + NewName + " and a new library was started.";
    try {
        Db = OpenFile(FilePath);
        Prepare(*Db);
    } catch (const SqlError& E) {
        throw LibraryError("The library " + FilePath + " cannot be made: " + E.what() + ".");
    }
}
