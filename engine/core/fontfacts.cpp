// The 'name' and 'OS/2' tables of a TrueType or OpenType font file.
#include "fontfacts.h"
#include "cellexport.h"

#include <array>

namespace {

class Reader {
public:
    explicit Reader(std::span<const uint8_t> Bytes) : Bytes(Bytes) {}
    bool Has(size_t Offset, size_t Length) const {
        return Offset <= Bytes.size() && Length <= Bytes.size() - Offset;
    }
    // Big-endian numbers; 0 past the end (callers check with Has first).
    uint32_t U16(size_t Offset) const {
        return Has(Offset, 2) ? uint32_t(Bytes[Offset]) << 8 | Bytes[Offset + 1] : 0;
    }
    uint32_t U32(size_t Offset) const { return U16(Offset) << 16 | U16(Offset + 2); }
    std::span<const uint8_t> Span(size_t Offset, size_t Length) const {
        return Has(Offset, Length) ? Bytes.subspan(Offset, Length) : std::span<const uint8_t>();
    }

private:
    std::span<const uint8_t> Bytes;
};

constexpr uint32_t Tag(const char (&Name)[5]) {
    return uint32_t(uint8_t(Name[0])) << 24 | uint32_t(uint8_t(Name[1])) << 16 |
           uint32_t(uint8_t(Name[2])) << 8 | uint32_t(uint8_t(Name[3]));
}

// A name record's text as UTF-8: Windows names are UTF-16 (big-endian), Macintosh names of the
// Roman script are taken for their ASCII.
std::string NameText(std::span<const uint8_t> Text, bool Windows) {
    std::string Out;
    if (!Windows) {
        for (const uint8_t Byte : Text)
            Out += Byte < 0x80 ? char(Byte) : '?';
        return Out;
    }
    for (size_t I = 0; I + 1 < Text.size(); I += 2) {
        char32_t Unit = char32_t(Text[I]) << 8 | Text[I + 1];
        if (Unit >= 0xD800 && Unit < 0xDC00 && I + 3 < Text.size()) {
            const char32_t Low = char32_t(Text[I + 2]) << 8 | Text[I + 3];
            if (Low >= 0xDC00 && Low < 0xE000) {
                Unit = 0x10000 + ((Unit - 0xD800) << 10) + (Low - 0xDC00);
                I += 2;
            }
        }
        if (Unit >= 0xD800 && Unit < 0xE000) Unit = 0xFFFD; // a lone surrogate
        AppendUtf8(Out, Unit);
    }
    return Out;
}

// The names of the 'name' table at Offset: of each wanted ID, the Windows name in US English
// first, then any Windows name, then a Macintosh Roman one.
void ReadNames(const Reader& File, size_t Offset, FontFacts& Facts) {
    const uint32_t Count = File.U16(Offset + 2);
    const size_t Strings = Offset + File.U16(Offset + 4);
    struct Wanted {
        uint32_t Id;
        std::string* Text;
        int Rank = 0; // 3: Windows US English, 2: Windows, 1: Macintosh Roman
    };
    std::string Typographic;
    std::array<Wanted, 5> Names = {{{0, &Facts.Copyright},
                                    {1, &Facts.Family},
                                    {13, &Facts.Licence},
                                    {14, &Facts.LicenceUrl},
                                    {16, &Typographic}}};
    for (uint32_t Record = 0; Record < Count; ++Record) {
        const size_t At = Offset + 6 + 12 * size_t(Record);
        if (!File.Has(At, 12)) break;
        const uint32_t Platform = File.U16(At), Encoding = File.U16(At + 2);
        const uint32_t Language = File.U16(At + 4), Id = File.U16(At + 6);
        const bool Windows = Platform == 3 && (Encoding == 1 || Encoding == 10);
        const bool Mac = Platform == 1 && Encoding == 0;
        if (!Windows && !Mac) continue;
        const int Rank = Windows ? (Language == 0x409 ? 3 : 2) : 1;
        for (Wanted& Name : Names) {
            if (Name.Id != Id || Name.Rank >= Rank) continue;
            const std::span<const uint8_t> Text =
                File.Span(Strings + File.U16(At + 10), File.U16(At + 8));
            if (Text.empty()) continue;
            *Name.Text = NameText(Text, Windows);
            Name.Rank = Rank;
        }
    }
    if (!Typographic.empty()) Facts.Family = Typographic;
}

} // namespace

std::optional<FontFacts> ReadFontFacts(std::span<const uint8_t> Bytes) {
    const Reader File(Bytes);
    const uint32_t Version = File.U32(0);
    if (!File.Has(0, 12) ||
        (Version != 0x00010000 && Version != Tag("OTTO") && Version != Tag("true")))
        return std::nullopt;
    FontFacts Facts;
    Facts.OpenTypeOutlines = Version == Tag("OTTO");
    bool Named = false;
    const uint32_t Tables = File.U16(4);
    for (uint32_t Table = 0; Table < Tables; ++Table) {
        const size_t At = 12 + 16 * size_t(Table);
        if (!File.Has(At, 16)) return std::nullopt;
        const uint32_t Name = File.U32(At);
        const size_t Offset = File.U32(At + 8), Length = File.U32(At + 12);
        if (!File.Has(Offset, Length)) return std::nullopt;
        if (Name == Tag("name") && Length >= 6) {
            ReadNames(Reader(File.Span(Offset, Length)), 0, Facts);
            Named = true;
        } else if (Name == Tag("OS/2") && Length >= 10) {
            const uint32_t Type = File.U16(Offset + 8);
            const bool Restricted = (Type & 0x000F) == 0x0002;
            const bool BitmapsOnly = Type & 0x0200;
            Facts.Embeddable = !Restricted && !BitmapsOnly;
        }
    }
    if (!Named) return std::nullopt;
    return Facts;
}
