#include "search.h"

#include "artpack.h"
#include "filenames.h"
#include "librarydb.h"
#include "piece.h"
#include "sqlite.h"

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// The WHERE clause of a query, with its values in the order of its "?"s. Only fixed SQL is
// written here; every value the user typed is bound. With words to look for, the full-text index
// leads (FROM piece_text JOIN pieces) and gives the pieces in the order they were added.
struct Conditions {
    bool Words = false; // the first condition is the index's MATCH
    bool OnlyWords = false;
    std::string Sql;
    struct Value {
        std::string Text;
        int64_t Number = 0;
        bool IsText = true;
    };
    std::vector<Value> Values;

    void Add(const char* Condition) {
        Sql += (Sql.empty() ? " WHERE " : " AND ") + std::string(Condition);
    }
    void Bind(Statement& Query) const {
        int Index = 1;
        for (const Value& V : Values) {
            if (V.IsText)
                Query.Bind(Index++, V.Text);
            else
                Query.Bind(Index++, V.Number);
        }
    }
};

std::string PiecesOf(const Conditions& Where) {
    return Where.Words ? "piece_text JOIN pieces p ON p.id = piece_text.rowid" : "pieces p";
}

// A LIKE pattern matching text that begins with Value, its own % and _ taken literally.
std::string BeginsWith(const std::string& Value) {
    std::string Pattern;
    for (const char C : Value) {
        if (C == '%' || C == '_' || C == '\\') Pattern += '\\';
        Pattern += C;
    }
    return Pattern + '%';
}

// Nothing when the query asks for nothing the database can look for.
std::optional<Conditions> ConditionsOf(const LibraryQuery& Query) {
    Conditions C;
    if (const std::string Match = FtsMatch(Query); !Match.empty()) {
        C.Add("piece_text MATCH ?");
        C.Values.push_back({Match});
        C.Words = true;
    }
    if (Query.Years) {
        C.Add("p.year BETWEEN ? AND ?");
        C.Values.push_back({{}, Query.Years->first, false});
        C.Values.push_back({{}, Query.Years->second, false});
    }
    for (const auto& Font : Query.Fonts) {
        C.Add("p.font LIKE ? ESCAPE '\\'");
        C.Values.push_back({BeginsWith(Font)});
    }
    for (const auto& Format : Query.Formats) {
        C.Add("p.format LIKE ? ESCAPE '\\'");
        C.Values.push_back({BeginsWith(Format)});
    }
    if (C.Sql.empty()) return std::nullopt;
    C.OnlyWords = C.Words && C.Values.size() == 1;
    return C;
}

// The key of a grouping, and the order of the groups: those without a key last.
const char* KeyOf(LibraryGrouping Grouping) {
    switch (Grouping) {
    case LibraryGrouping::Year: return "p.year";
    case LibraryGrouping::Group: return "p.grp";
    case LibraryGrouping::Author: return "p.author";
    case LibraryGrouping::None: break;
    }
    return nullptr;
}

std::string GroupOrder(LibraryGrouping Grouping) {
    if (Grouping == LibraryGrouping::Year) return "p.year = 0, p.year";
    const std::string Key = KeyOf(Grouping);
    return Key + " = '', " + Key + " COLLATE NOCASE";
}

LibraryHit HitOf(const Statement& Row) {
    LibraryHit Hit;
    Hit.Id = Row.Integer(0);
    Hit.Path = Row.Text(1);
    Hit.Entry = Row.Text(2);
    Hit.Name = Row.Text(3);
    Hit.Kind = Row.Text(4);
    Hit.Format = Row.Text(5);
    Hit.Title = Row.Text(6);
    Hit.Author = Row.Text(7);
    Hit.Group = Row.Text(8);
    Hit.Date = Row.Text(9);
    Hit.Year = int(Row.Integer(10));
    Hit.Width = int(Row.Integer(11));
    Hit.Rows = int(Row.Integer(12));
    Hit.Font = Row.Text(13);
    return Hit;
}

// Text compared as SQLite's NOCASE compares it (ASCII letters folded), the empty last.
int CompareKeys(const std::string& A, const std::string& B) {
    if (A.empty() != B.empty()) return A.empty() ? 1 : -1;
    // Bytes compared as unsigned, as SQLite compares them.
    const int Order = LowerCaseAscii(A).compare(LowerCaseAscii(B));
    return Order < 0 ? -1 : Order > 0 ? 1 : 0;
}

int CompareGroups(const LibraryHit& A, const LibraryHit& B, LibraryGrouping Grouping) {
    switch (Grouping) {
    case LibraryGrouping::Year:
        return CompareKeys(A.Year ? std::to_string(A.Year) : "",
                           B.Year ? std::to_string(B.Year) : "");
    case LibraryGrouping::Group: return CompareKeys(A.Group, B.Group);
    case LibraryGrouping::Author: return CompareKeys(A.Author, B.Author);
    case LibraryGrouping::None: break;
    }
    return 0;
}

// In the order of the groups as CountByGroup gives them, each by the file on disk and the path
// inside it.
void SortHits(std::vector<LibraryHit>& Hits, LibraryGrouping Grouping) {
    std::sort(Hits.begin(), Hits.end(), [Grouping](const LibraryHit& A, const LibraryHit& B) {
        if (const int Groups = CompareGroups(A, B, Grouping)) return Groups < 0;
        return std::tie(A.Path, A.Entry) < std::tie(B.Path, B.Entry);
    });
}

int64_t Count(SqliteDb& Db, const std::string& Sql) {
    Statement Query(Db, Sql.c_str());
    return Query.Step() ? Query.Integer(0) : 0;
}

} // namespace

std::vector<LibraryHit> FindPieces(LibraryDb& Library, const LibraryQuery& Query, size_t Limit,
                                   LibraryGrouping Grouping) {
    std::vector<LibraryHit> Hits;
    const auto Where = ConditionsOf(Query);
    if (!Where) return Hits;
    // The first rows the database comes to (in the order of the index that leads, or as they were
    // added) come without reading the others.
    const std::string Sql =
        "SELECT p.id, s.path, p.entry, p.name, p.kind, p.format, p.title, p.author, p.grp, p.date, "
        "p.year, p.width, p.rows, p.font FROM " +
        PiecesOf(*Where) + " JOIN sources s ON s.id = p.source" + Where->Sql + " LIMIT " +
        std::to_string(Limit);
    Statement Rows(Library.Sql(), Sql.c_str());
    Where->Bind(Rows);
    while (Rows.Step())
        Hits.push_back(HitOf(Rows));
    SortHits(Hits, Grouping);
    return Hits;
}

int64_t CountPieces(LibraryDb& Library, const LibraryQuery& Query) {
    const auto Where = ConditionsOf(Query);
    if (!Where) return 0;
    // The index alone counts what it finds.
    const std::string Sql = "SELECT count(*) FROM " +
                            (Where->OnlyWords ? std::string("piece_text") : PiecesOf(*Where)) +
                            Where->Sql;
    Statement Total(Library.Sql(), Sql.c_str());
    Where->Bind(Total);
    return Total.Step() ? Total.Integer(0) : 0;
}

LibraryResults SearchLibrary(LibraryDb& Library, const LibraryQuery& Query, size_t Limit,
                             LibraryGrouping Grouping) {
    return {FindPieces(Library, Query, Limit, Grouping), CountPieces(Library, Query)};
}

std::vector<GroupCount> CountByGroup(LibraryDb& Library, const LibraryQuery& Query,
                                     LibraryGrouping Grouping) {
    std::vector<GroupCount> Counts;
    const auto Where = ConditionsOf(Query);
    if (!Where || Grouping == LibraryGrouping::None) return Counts;
    const std::string Key = KeyOf(Grouping);
    const std::string Collate = Grouping == LibraryGrouping::Year ? "" : " COLLATE NOCASE";
    const std::string Sql = "SELECT " + Key + ", count(*) FROM " + PiecesOf(*Where) + Where->Sql +
                            " GROUP BY " + Key + Collate + " ORDER BY " + GroupOrder(Grouping);
    Statement Rows(Library.Sql(), Sql.c_str());
    Where->Bind(Rows);
    while (Rows.Step()) {
        std::string K = Rows.Text(0);
        if (K == "0" && Grouping == LibraryGrouping::Year) K.clear();
        Counts.push_back({K, Rows.Integer(1)});
    }
    return Counts;
}

LibraryStats StatsOf(LibraryDb& Library) {
    SqliteDb& Db = Library.Sql();
    LibraryStats S;
    S.Files = Count(Db, "SELECT count(*) FROM sources");
    S.Packs = Count(Db, "SELECT count(*) FROM sources WHERE is_pack");
    S.Problems = Count(Db, "SELECT count(*) FROM sources WHERE problems <> ''");
    S.Pieces = Count(Db, "SELECT count(*) FROM pieces");
    S.Art = Count(Db, "SELECT count(*) FROM pieces WHERE kind = 'art'");
    S.Pictures = S.Pieces - S.Art;
    S.WithSauce = Count(Db, "SELECT count(*) FROM pieces WHERE has_sauce");
    S.Authors =
        Count(Db, "SELECT count(DISTINCT author COLLATE NOCASE) FROM pieces WHERE author <> ''");
    S.Groups = Count(Db, "SELECT count(DISTINCT grp COLLATE NOCASE) FROM pieces WHERE grp <> ''");
    S.FirstYear = int(Count(Db, "SELECT min(year) FROM pieces WHERE year > 0"));
    S.LastYear = int(Count(Db, "SELECT max(year) FROM pieces WHERE year > 0"));
    S.Bytes =
        Count(Db, "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()");
    return S;
}

std::string ShownPlace(const LibraryHit& Hit) {
    std::string Place = Hit.Path;
    size_t Start = 0;
    while (!Hit.Entry.empty() && Start <= Hit.Entry.size()) {
        const size_t End = std::min(Hit.Entry.find(EntryLevelSeparator, Start), Hit.Entry.size());
        Place += PackSeparator + Hit.Entry.substr(Start, End - Start);
        Start = End + 1;
    }
    return Place;
}
