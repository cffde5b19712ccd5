#include "librarywriter.h"

#include "librarydb.h"

namespace {

std::string JoinedLines(const std::vector<std::string>& Lines) {
    std::string Out;
    for (const auto& Line : Lines)
        Out += (Out.empty() ? "" : "\n") + Line;
    return Out;
}

} // namespace

LibraryWriter::LibraryWriter(LibraryDb& Library)
    : Db(Library.Sql()), FindSource(Db, "SELECT id FROM sources WHERE path = ?1"),
      InsertSource(Db, "INSERT INTO sources(path, size, modified_ns, is_pack, diz, problems) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6)"),
      DeleteWords(Db, "DELETE FROM piece_text WHERE rowid IN "
                      "(SELECT id FROM pieces WHERE source = ?1)"),
      DeletePieces(Db, "DELETE FROM pieces WHERE source = ?1"),
      DeleteSource(Db, "DELETE FROM sources WHERE id = ?1"),
      InsertPiece(Db, "INSERT INTO pieces(source, entry, name, kind, format, size, has_sauce, "
                      "title, author, grp, date, year, comments, width, rows, font, letter_width, "
                      "aspect, ice, data_type, file_type) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                      "?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21)"),
      InsertWords(Db, "INSERT INTO piece_text(rowid, title, author, grp, comments, names, art) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)") {}

std::unordered_map<std::string, SourceStamp>
LibraryWriter::SourcesUnder(const std::vector<std::string>& Roots) {
    // Under "/a/b": "/a/b" itself, and every path from "/a/b/" up to, not including, "/a/b0"
    // ('0' follows '/'), which are the paths that begin with "/a/b/".
    Statement Under(Db, "SELECT id, path, size, modified_ns, problems FROM sources "
                        "WHERE path = ?1 OR (path >= ?2 AND path < ?3)");
    std::unordered_map<std::string, SourceStamp> Known;
    for (std::string Root : Roots) {
        while (Root.size() > 1 && Root.back() == '/')
            Root.pop_back();
        const std::string Folder = Root == "/" ? "/" : Root + "/";
        std::string End = Folder;
        End.back() = '0';
        Under.Bind(1, Root).Bind(2, Folder).Bind(3, End);
        while (Under.Step())
            Known[Under.Text(1)] = {Under.Integer(0), Under.Integer(2), Under.Integer(3),
                                    Under.Text(4)};
        Under.Reset();
    }
    return Known;
}

void LibraryWriter::Put(const SourceRecord& Source) {
    FindSource.Bind(1, Source.Path);
    const bool Known = FindSource.Step();
    const int64_t OldId = Known ? FindSource.Integer(0) : 0;
    FindSource.Reset();
    if (Known) Remove(OldId);
    InsertSource.Bind(1, Source.Path)
        .Bind(2, Source.Size)
        .Bind(3, Source.ModifiedNs)
        .Bind(4, int64_t(Source.IsPack))
        .Bind(5, Source.Diz)
        .Bind(6, JoinedLines(Source.Problems));
    InsertSource.Run();
    const int64_t Id = Db.LastInsertId();
    for (const PieceRecord& Piece : Source.Pieces)
        PutPiece(Id, Piece);
}

void LibraryWriter::PutPiece(int64_t SourceId, const PieceRecord& Piece) {
    const SauceFields& S = Piece.Sauce;
    InsertPiece.Bind(1, SourceId)
        .Bind(2, Piece.Entry)
        .Bind(3, Piece.Name)
        .Bind(4, Piece.Kind)
        .Bind(5, Piece.Format)
        .Bind(6, Piece.Size)
        .Bind(7, int64_t(S.Present))
        .Bind(8, S.Title)
        .Bind(9, S.Author)
        .Bind(10, S.Group)
        .Bind(11, S.Date)
        .Bind(12, int64_t(S.Year))
        .Bind(13, S.Comments)
        .Bind(14, int64_t(S.Width))
        .Bind(15, int64_t(S.Rows))
        .Bind(16, S.Font)
        .Bind(17, int64_t(S.LetterWidth))
        .Bind(18, S.Aspect)
        .Bind(19, int64_t(S.IceColours))
        .Bind(20, int64_t(S.DataType))
        .Bind(21, int64_t(S.FileType));
    InsertPiece.Run();
    InsertWords.Bind(1, Db.LastInsertId())
        .Bind(2, S.Title)
        .Bind(3, S.Author)
        .Bind(4, S.Group)
        .Bind(5, S.Comments)
        .Bind(6, Piece.Names)
        .Bind(7, Piece.ArtText);
    InsertWords.Run();
}

void LibraryWriter::Remove(int64_t SourceId) {
    DeleteWords.Bind(1, SourceId).Run();
    DeletePieces.Bind(1, SourceId).Run();
    DeleteSource.Bind(1, SourceId).Run();
}
