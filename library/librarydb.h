// The library's database file: where it is kept, opening or creating it, and setting aside a file
// that is damaged or not a library, so that a new one can be started in its place.
#pragma once

#include "sqlite.h"

#include <memory>
#include <stdexcept>
#include <string>

// Why the library cannot be used (a location that cannot be written, a library of a newer
// version); the message is for the user. Viewing goes on without a library.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LibraryDb {
public:
    // Opens the library at Path, creating it (and its folder) when there is none. A file there that
    // is damaged or is not a library is renamed (SetAsideName) and a new library started; Notice
    // then says so. Throws LibraryError when neither can be done.
    explicit LibraryDb(const std::string& Path);

    // Reads every page of the library (a second a 400 MB file), and sets it aside as the opening
    // does when it is damaged. Adding checks first; searching finds damage only where it reads.
    void CheckWhole();
    // Sets the library aside, for Why (said in Notice), and starts a new one: for damage found in
    // use (IsDamage). Throws LibraryError when the new one cannot be made.
    void StartAgain(const std::string& Why);
    static bool IsDamage(const SqlError& Error);

    SqliteDb& Sql() { return *Db; }
    const std::string& Path() const { return FilePath; }
    // For the user, when the file found at the path was set aside; empty otherwise.
    const std::string& Notice() const { return SetAsideNotice; }

private:
    std::string FilePath;
    std::unique_ptr<SqliteDb> Db;
    std::string SetAsideNotice;
};

// The name a damaged or foreign file is given: "library.sqlite.set-aside-20261216-210600",
// with "-2", "-3" … after it when that name is taken.
std::string SetAsideName(const std::string& Path);
