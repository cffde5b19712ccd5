// Searching the library: the pieces a query finds, grouped or not, how many there are in each
// year, group or artist, and what the library holds in all.
#pragma once

#include "query.h"

#include <cstdint>
#include <string>
#include <vector>

class LibraryDb;

struct LibraryHit {
    int64_t Id = 0;
    std::string Path;  // the file on disk: the piece, or the pack that holds it
    std::string Entry; // inside the pack, levels joined by EntryLevelSeparator; "" for a file
    std::string Name, Kind, Format;
    std::string Title, Author, Group, Date;
    int Year = 0;
    int Width = 0, Rows = 0;
    std::string Font;
};

enum class LibraryGrouping { None, Year, Group, Author };

struct LibraryResults {
    std::vector<LibraryHit> Hits; // at most the limit asked for
    int64_t Total = 0;            // every piece the query finds
};

// The pieces Query finds, at most Limit of them: the first the database comes to (quick however
// many it finds), in the order of the grouping's key (year, group or author, as CountByGroup
// orders them, pieces without one last) and within that by path. An empty query finds nothing.
std::vector<LibraryHit> FindPieces(LibraryDb& Library, const LibraryQuery& Query, size_t Limit,
                                   LibraryGrouping Grouping = LibraryGrouping::None);
// How many pieces Query finds; it reads every one of them.
int64_t CountPieces(LibraryDb& Library, const LibraryQuery& Query);
// Both.
LibraryResults SearchLibrary(LibraryDb& Library, const LibraryQuery& Query, size_t Limit,
                             LibraryGrouping Grouping = LibraryGrouping::None);

// How many pieces Query finds in each year, group or author, in the order of the key; "" for the
// pieces without one.
struct GroupCount {
    std::string Key;
    int64_t Count = 0;
};
std::vector<GroupCount> CountByGroup(LibraryDb& Library, const LibraryQuery& Query,
                                     LibraryGrouping Grouping);

struct LibraryStats {
    int64_t Files = 0, Packs = 0, Pieces = 0, Art = 0, Pictures = 0, WithSauce = 0;
    int64_t Authors = 0, Groups = 0;
    int FirstYear = 0, LastYear = 0;
    int64_t Problems = 0; // files and packs with something that could not be read
    int64_t Bytes = 0;    // the database file's size
};
LibraryStats StatsOf(LibraryDb& Library);

// A piece's place for people: "/art/pack.zip › sub/inner.zip › file.ans".
std::string ShownPlace(const LibraryHit& Hit);
