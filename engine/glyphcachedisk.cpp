// The glyph cache's boxes on disk, for the renderer: one file per font, shape and palette.
#include "artexport.h"
#include "bitmap.h"
#include "cacherecord.h"
#include "glyphcache.h"
#include "glyphset.h"
#include "version.h"

#include <link.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

namespace {

// The libraries that turn a font into pixels, as loaded into this process: a new version of any
// of them may draw other pixels.
std::vector<std::string> DrawingLibraries() {
    std::vector<std::string> Found;
    ::dl_iterate_phdr(
        [](dl_phdr_info* Info, size_t, void* Data) {
            const std::string_view Path = Info->dlpi_name ? Info->dlpi_name : "";
            const std::string_view Name = Path.substr(Path.rfind('/') + 1);
            for (const std::string_view Library :
                 {"libQt6Gui.so", "libfreetype.so", "libfontconfig.so", "libharfbuzz.so"})
                if (Name.starts_with(Library))
                    static_cast<std::vector<std::string>*>(Data)->emplace_back(Path);
            return 0;
        },
        &Found);
    std::sort(Found.begin(), Found.end());
    return Found;
}

// A box on disk: a byte a pixel into its colours whenever it has at most 256 (glyph boxes have a
// few), which the lean path draws as it draws the cache's own large boxes.
StoredGlyph Stored(uint16_t Glyph, uint8_t Attr, const GlyphBox& Box) {
    StoredGlyph S{Glyph, Attr, Box.Pixels.width(), Box.Pixels.height(), {}, {}};
    if (Box.Pixels.isNull()) return S;
    S.Pixels.resize(size_t(S.Width) * size_t(S.Height));
    if (!Box.Colours.empty()) {
        S.Colours.assign(Box.Colours.begin(), Box.Colours.end());
        for (int Y = 0; Y < S.Height; ++Y)
            std::memcpy(S.Pixels.data() + size_t(Y) * size_t(S.Width), Box.Pixels.constScanLine(Y),
                        size_t(S.Width));
        return S;
    }
    for (int Y = 0; Y < S.Height; ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Box.Pixels.constScanLine(Y));
        for (int X = 0; X < S.Width; ++X) {
            auto Found = std::find(S.Colours.begin(), S.Colours.end(), Line[X]);
            if (Found == S.Colours.end()) {
                if (S.Colours.size() == 256) { // kept as 32-bit pixels
                    S.Colours.clear();
                    S.Pixels.resize(size_t(S.Width) * size_t(S.Height) * sizeof(QRgb));
                    for (int Row = 0; Row < S.Height; ++Row)
                        std::memcpy(S.Pixels.data() + size_t(Row) * size_t(S.Width) * sizeof(QRgb),
                                    Box.Pixels.constScanLine(Row), size_t(S.Width) * sizeof(QRgb));
                    return S;
                }
                Found = S.Colours.insert(S.Colours.end(), Line[X]);
            }
            S.Pixels[size_t(Y) * size_t(S.Width) + size_t(X)] = uint8_t(Found - S.Colours.begin());
        }
    }
    return S;
}

// The box as the cache holds it when it draws it.
QImage Pixels(const StoredGlyph& S) {
    QImage Image = NewBitmap(S.Width, S.Height);
    for (int Y = 0; Y < S.Height; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        if (S.Colours.empty()) {
            std::memcpy(Line, S.Pixels.data() + size_t(Y) * size_t(S.Width) * sizeof(QRgb),
                        size_t(S.Width) * sizeof(QRgb));
            continue;
        }
        const uint8_t* From = S.Pixels.data() + size_t(Y) * size_t(S.Width);
        for (int X = 0; X < S.Width; ++X)
            Line[X] = S.Colours[From[X]];
    }
    return Image;
}

} // namespace

std::string GlyphCache::DiskKey(const QFont& Font, GlyphShape How, const TDosColors& Palette) {
    return GlyphSetKey(Font.toString().toStdString(), How.NinthColumn ? NinthColumnWidth(Font) : 0,
                       How.Latin1, Palette);
}

std::optional<std::vector<std::string>> GlyphCache::DiskSources(const QFont& Font) {
    const std::optional<std::string> FontFile = FontFileOf(Font);
    if (!FontFile) return std::nullopt;
    std::vector<std::string> Sources{*FontFile};
    for (std::string& Library : DrawingLibraries())
        Sources.push_back(std::move(Library));
    // Fontconfig's configuration, and its caches, which fc-cache writes again whenever fonts are
    // installed or removed: a family may then be drawn by another file.
    Sources.emplace_back("/etc/fonts/fonts.conf");
    Sources.emplace_back("/etc/fonts/conf.d");
    Sources.emplace_back("/var/cache/fontconfig");
    const std::string UserCache = CacheFolder("");
    if (!UserCache.empty()) { // …/quillomarde/: the user's fontconfig cache is beside it
        std::string Fontconfig = UserCache.substr(0, UserCache.rfind("/quillomarde/"));
        Fontconfig += "/fontconfig";
        Sources.push_back(std::move(Fontconfig));
    }
    return Sources;
}

std::optional<GlyphSet> GlyphCache::StoredOnDisk() const {
    std::optional<GlyphSet> Set =
        StoredGlyphSet(DiskKey(CurrentFont, CurrentShape, CurrentPalette), QUILLOMARDE_VERSION);
    if (!Set || Set->BoxHeight != Height) return std::nullopt;
    return Set;
}

void GlyphCache::ReadFromDisk() {
    const std::optional<GlyphSet> Set = StoredOnDisk();
    if (!Set) return;
    for (const StoredGlyph& S : Set->Glyphs) {
        int32_t& Slot = Index[size_t(S.Glyph % GlyphSlots) | size_t(S.Attr) << 9];
        if (Slot >= 0) continue;
        Glyphs.push_back(S.Width ? Compact(Pixels(S)) : GlyphBox{});
        Slot = int32_t(Glyphs.size() - 1);
    }
}

void GlyphCache::SaveToDisk() {
    if (!Disk || CurrentBitmap || !Ready || DrawnHere == 0 || DiskCell.isEmpty() ||
        !DiskKeepsPalette)
        return;
    CacheRecord Record;
    Record.Key = DiskKey(CurrentFont, CurrentShape, CurrentPalette);
    const std::string FileName = GlyphSetFileName(Record.Key);
    const std::optional<std::vector<std::string>> Sources = DiskSources(CurrentFont);
    if (FileName.empty() || !Sources) return;
    Record.Kind = RecordKind::Glyphs;
    for (const std::string& Source : *Sources)
        Record.Sources.push_back(StampOf(Source));
    GlyphSet Set{DiskCell.width(), DiskCell.height(), Height, {}};
    for (size_t I = 0; I < Index.size(); ++I)
        if (Index[I] >= 0)
            Set.Glyphs.push_back(Stored(uint16_t(I % GlyphSlots), uint8_t(I / GlyphSlots),
                                        Glyphs[size_t(Index[I])]));
    // The engines of a batch each write what they drew: what the others wrote since this one
    // read the file is kept, one engine at a time.
    static std::mutex Writing;
    const std::lock_guard Lock(Writing);
    if (const std::optional<GlyphSet> OnDisk = StoredOnDisk();
        OnDisk && OnDisk->CellWidth == Set.CellWidth && OnDisk->CellHeight == Set.CellHeight)
        for (const StoredGlyph& S : OnDisk->Glyphs)
            if (Index[size_t(S.Glyph % GlyphSlots) | size_t(S.Attr) << 9] < 0)
                Set.Glyphs.push_back(S);
    Record.Contents = EncodeGlyphSet(Set);
    if (WriteRecord(FileName, Record, QUILLOMARDE_VERSION)) DrawnHere = 0;
}
