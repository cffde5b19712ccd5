#include "piecereading.h"

#include "artfile.h"
#include "artformats.h"
#include "artpack.h"
#include "cellexport.h"
#include "cp437.h"
#include "fileerror.h"
#include "filekinds.h"
#include "filenames.h"
#include "sauce.h"
#include "saucehints.h"

#include <algorithm>
#include <vector>

namespace {

// Art read for its words: the first this many bytes.
constexpr int64_t ArtBytesRead = 64 * 1024;
// Packs inside packs are read this deep.
constexpr int MaxPackDepth = 4;

std::string Utf8(std::string_view Cp437) {
    std::string Out;
    Out.reserve(Cp437.size());
    for (const char C : Cp437)
        AppendUtf8(Out, Cp437ToUnicode[uint8_t(C)]);
    return Out;
}

// ASCII letters and digits, and the letters of code page 437's upper half (accented Latin, Greek).
bool IsWordByte(uint8_t B) {
    return (B >= '0' && B <= '9') || (B >= 'A' && B <= 'Z') || (B >= 'a' && B <= 'z') ||
           (B >= 0x80 && B <= 0xA5) || (B >= 0xE0 && B <= 0xEB) || B == 0xED || B == 0xEE;
}

bool IsHexDigit(uint8_t B) {
    return (B >= '0' && B <= '9') || (B >= 'A' && B <= 'F') || (B >= 'a' && B <= 'f');
}

// Past the escape sequence at Pos (its ESC); Joins: the sequence only colours (SGR), so the letters
// on both sides belong to one word.
size_t SkipEscape(std::string_view Art, size_t Pos, bool& Joins) {
    Joins = false;
    if (Pos + 1 >= Art.size() || Art[Pos + 1] != '[') return Pos + 1;
    size_t End = Pos + 2;
    while (End < Art.size() && !(uint8_t(Art[End]) >= 0x40 && uint8_t(Art[End]) <= 0x7E))
        ++End;
    if (End >= Art.size()) return Art.size();
    Joins = Art[End] == 'm';
    return End + 1;
}

std::string BaseName(const std::string& Path) {
    const size_t Slash = Path.find_last_of("/\\");
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// A picture's format as the library records it: its extension in capitals, without the dot
// ("PNG").
std::string PictureFormat(const std::string& Name) {
    const std::string Extension = UpperCaseAscii(ExtensionOf(Name));
    return Extension.empty() ? Extension : Extension.substr(1);
}

int YearOf(const std::string& Date) {
    if (Date.size() < 4) return 0;
    int Year = 0;
    for (int I = 0; I < 4; ++I) {
        if (Date[size_t(I)] < '0' || Date[size_t(I)] > '9') return 0;
        Year = Year * 10 + (Date[size_t(I)] - '0');
    }
    return Year >= 1980 && Year <= 2100 ? Year : 0;
}

std::string CommentLines(ByteSource& Bytes, uint8_t Count) {
    const auto Start = SauceCommentBlockStart(Bytes, Count);
    if (!Start) return {};
    std::string Lines;
    std::vector<uint8_t> Line(SauceCommentLineSize);
    for (int I = 0; I < Count; ++I) {
        if (!Bytes.ReadAt(*Start + SauceCommentIdSize + int64_t(I) * SauceCommentLineSize,
                          Line.data(), Line.size()))
            break;
        if (I > 0) Lines += '\n';
        Lines +=
            FieldText(std::string_view(reinterpret_cast<const char*>(Line.data()), Line.size()));
    }
    return Lines;
}

template <size_t N> std::string Field(const std::array<char, N>& F) {
    return FieldText(std::string_view(F.data(), N));
}

SauceFields FieldsOf(const RecSauceInfo& Rec, ByteSource& Bytes) {
    SauceFields S;
    S.Present = true;
    S.Title = Field(Rec.Title);
    S.Author = Field(Rec.Author);
    S.Group = Field(Rec.Group);
    S.Date = Field(Rec.Date);
    S.Year = YearOf(S.Date);
    S.DataType = Rec.DataType;
    S.FileType = Rec.FileType;
    if (Rec.DataType == 1 || Rec.DataType == 5) { // character and binary text
        S.Width = Rec.DataType == 5 ? Rec.FileType * 2 : Rec.TInfo1;
        S.Rows = Rec.DataType == 5 ? 0 : Rec.TInfo2;
    }
    if (const auto Hints = HintsOf(Rec)) {
        S.Font = FieldText(Hints->FontName);
        S.LetterWidth = Hints->Letters == LetterWidth::Eight  ? 8
                        : Hints->Letters == LetterWidth::Nine ? 9
                                                              : 0;
        S.Aspect = Hints->Aspect == AspectRatio::Legacy   ? "legacy"
                   : Hints->Aspect == AspectRatio::Square ? "square"
                                                          : "";
        S.IceColours = !Hints->Blink;
    }
    if (Rec.Comments > 0) S.Comments = CommentLines(Bytes, Rec.Comments);
    return S;
}

// The characters of a binary text file are its even bytes.
std::string EvenBytes(std::string_view Bytes) {
    std::string Out;
    Out.reserve(Bytes.size() / 2);
    for (size_t I = 0; I < Bytes.size(); I += 2)
        Out += Bytes[I];
    return Out;
}

std::string WordsOfArt(ArtFormat Format, ByteSource& Bytes, int64_t ArtEnd) {
    if (Format != ArtFormat::Ansi && Format != ArtFormat::PcBoard && Format != ArtFormat::Avatar &&
        Format != ArtFormat::BinaryText)
        return {};
    std::string Art(size_t(std::clamp<int64_t>(ArtEnd, 0, ArtBytesRead)), '\0');
    if (!Bytes.ReadAt(0, reinterpret_cast<uint8_t*>(Art.data()), Art.size())) return {};
    return ArtWords(Format == ArtFormat::BinaryText ? EvenBytes(Art) : Art);
}

PieceRecord PictureOrArt(const std::string& Name, int64_t Size) {
    PieceRecord Piece;
    Piece.Name = BaseName(Name);
    Piece.Size = Size;
    return Piece;
}

// A problem line that names the pack or file as the user finds it (Shown: "/a/x.zip › in.zip"):
// its own name (Name) at the start of the message becomes its place; otherwise the place leads.
std::string Problem(const std::string& Shown, const std::string& Name, const std::string& Message) {
    if (!Name.empty() && Message.rfind(Name, 0) == 0) return Shown + Message.substr(Name.size());
    return Shown + ": " + Message;
}

class PackReader {
public:
    explicit PackReader(SourceRecord& Source) : Source(Source) {}

    void ReadPack(const Archive& Pack, const std::string& Level, const std::string& Shown,
                  int Depth) {
        std::string Damage;
        try {
            Damage = Pack.ForEachListedEntry(
                [&](const ArchiveEntry& Entry, const Archive::ReadBytes& Read) {
                    if (!Entry.Folder) Visit(Entry, Read, Level, Shown, Depth);
                    return true;
                });
        } catch (const ArchiveError& E) {
            Damage = E.what();
        }
        if (!Damage.empty()) Source.Problems.push_back(Problem(Shown, Pack.Name(), Damage));
    }

private:
    void Visit(const ArchiveEntry& Entry, const Archive::ReadBytes& Read, const std::string& Level,
               const std::string& Shown, int Depth) {
        const auto Parts = EntryPathParts(Entry.Name);
        if (Parts.empty()) return;
        std::string Path;
        for (const auto& Part : Parts)
            Path += (Path.empty() ? "" : "/") + Part;
        const std::string Inside = Level.empty() ? Path : Level + EntryLevelSeparator + Path;
        const bool Diz =
            Depth == 0 && Source.Diz.empty() && UpperCaseAscii(Parts.back()) == "FILE_ID.DIZ";
        if (IsPack(Parts.back())) {
            if (Depth + 1 < MaxPackDepth)
                ReadPack(Archive::FromBytes(Read(), Parts.back()), Inside,
                         Shown + PackSeparator + Path, Depth + 1);
            return;
        }
        const FileKind Kind = FileListKind(Parts.back());
        if (Kind == FileKind::Nothing) return;
        if (Kind == FileKind::Picture) {
            PieceRecord Piece = PictureOrArt(Parts.back(), Entry.Size.value_or(0));
            Piece.Kind = "picture";
            Piece.Format = PictureFormat(Parts.back());
            Add(std::move(Piece), Inside);
            return;
        }
        const std::vector<uint8_t> Bytes = Read();
        MemoryBytes Memory(Bytes);
        if (Diz)
            Source.Diz = FieldText(std::string_view(reinterpret_cast<const char*>(Bytes.data()),
                                                    std::min<size_t>(Bytes.size(), 8192)));
        Add(ReadArtPiece(Parts.back(), Memory), Inside);
    }

    void Add(PieceRecord Piece, const std::string& Inside) {
        Piece.Entry = Inside;
        Piece.Names = BaseName(Source.Path) + " " + Inside;
        std::replace(Piece.Names.begin(), Piece.Names.end(), EntryLevelSeparator, ' ');
        Source.Pieces.push_back(std::move(Piece));
    }

    SourceRecord& Source;
};

} // namespace

std::string FieldText(std::string_view Cp437) {
    const size_t Nul = Cp437.find('\0');
    if (Nul != std::string_view::npos) Cp437 = Cp437.substr(0, Nul);
    while (!Cp437.empty() && Cp437.back() == ' ')
        Cp437.remove_suffix(1);
    return Utf8(Cp437);
}

std::string ArtWords(std::string_view Art, size_t MaxBytes) {
    std::string Out;
    std::string Word;
    const auto EndWord = [&] {
        if (Word.size() > 1 && Out.size() + Word.size() + 1 <= MaxBytes) {
            if (!Out.empty()) Out += ' ';
            Out += Word;
        }
        Word.clear();
    };
    size_t Pos = 0;
    while (Pos < Art.size() && Out.size() < MaxBytes) {
        const auto B = uint8_t(Art[Pos]);
        if (B == 0x1A) break; // the end of the art, before its SAUCE data
        if (B == 0x1B) {
            bool Joins = false;
            Pos = SkipEscape(Art, Pos, Joins);
            if (!Joins) EndWord();
            continue;
        }
        if (B == '@' && Pos + 3 < Art.size() && (Art[Pos + 1] == 'X' || Art[Pos + 1] == 'x') &&
            IsHexDigit(uint8_t(Art[Pos + 2])) && IsHexDigit(uint8_t(Art[Pos + 3]))) {
            Pos += 4;
            continue;
        }
        if (IsWordByte(B)) {
            if (Word.size() < 64) AppendUtf8(Word, Cp437ToUnicode[B]);
        } else {
            EndWord();
        }
        ++Pos;
    }
    EndWord();
    return Out;
}

PieceRecord ReadArtPiece(const std::string& Name, ByteSource& Bytes) {
    PieceRecord Piece = PictureOrArt(Name, Bytes.Size());
    Piece.Kind = "art";
    RecSauceInfo Rec;
    const bool HasSauce = ReadSauce(Bytes, Rec);
    if (HasSauce) Piece.Sauce = FieldsOf(Rec, Bytes);
    const ArtFormat Format = FormatOfFile(Name, Bytes, HasSauce ? &Rec : nullptr);
    Piece.Format = std::string(RowOfFormat(Format).Name);
    Piece.ArtText = WordsOfArt(Format, Bytes, HasSauce ? SauceDataStart(Bytes, Rec) : Bytes.Size());
    return Piece;
}

SourceRecord ReadSource(const std::string& Path, int64_t Size, int64_t ModifiedNs) {
    SourceRecord Source;
    Source.Path = Path;
    Source.Size = Size;
    Source.ModifiedNs = ModifiedNs;
    Source.IsPack = IsPack(Path);
    if (Source.IsPack) {
        try {
            PackReader(Source).ReadPack(Archive::FromFile(Path), "", Path, 0);
        } catch (const ArchiveError& E) {
            Source.Problems.push_back(Problem(Path, Path, E.what()));
        }
        return Source;
    }
    const FileKind Kind = FileListKind(Path);
    if (Kind == FileKind::Nothing) return Source;
    PieceRecord Piece;
    if (Kind == FileKind::Picture) {
        Piece = PictureOrArt(Path, Size);
        Piece.Kind = "picture";
        Piece.Format = PictureFormat(Path);
    } else {
        try {
            ReadOnlyFile File(Path);
            Piece = ReadArtPiece(BaseName(Path), File);
        } catch (const FileError& E) {
            Source.Problems.push_back(E.what()); // it names the file
            return Source;
        }
    }
    Piece.Names = BaseName(Path);
    Source.Pieces.push_back(std::move(Piece));
    return Source;
}
