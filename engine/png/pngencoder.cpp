#include "pngencoder.h"
#include "filereplacement.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <memory>

namespace {

// The bitmap's colours when there are at most 256 of them, with a fast colour-to-index lookup.
class ColourTable {
public:
    static constexpr int MaxColours = 256;

    // Scans the bitmap's rows in turn, band after band, and keeps each pixel's index in Indices
    // (Width a row) when it is given; false when it has more colours than a palette holds. An
    // index, once given, never changes.
    bool Add(const uint8_t* Band, ptrdiff_t Stride, int Width, int Height, uint8_t* Indices) {
        for (int Y = 0; Y < Height; ++Y) {
            const auto* Line = reinterpret_cast<const uint32_t*>(Band + Y * Stride);
            uint8_t* Kept = Indices ? Indices + ptrdiff_t(Y) * Width : nullptr;
            // A glyph's row mostly turns between its two colours: the last two are remembered.
            uint32_t Last = Line[0], Before = Last;
            int LastIndex = Insert(Last), BeforeIndex = LastIndex;
            if (LastIndex < 0) return false;
            for (int X = 0; X < Width; ++X) {
                const uint32_t C = Line[X];
                if (C != Last) {
                    if (C == Before) {
                        std::swap(Last, Before);
                        std::swap(LastIndex, BeforeIndex);
                    } else {
                        Before = Last;
                        BeforeIndex = LastIndex;
                        Last = C;
                        LastIndex = Insert(C);
                        if (LastIndex < 0) return false;
                    }
                }
                if (Kept) Kept[X] = uint8_t(LastIndex);
            }
        }
        return true;
    }

    int Count() const { return int(Colours.size()); }
    uint32_t Colour(int Index) const { return Colours[size_t(Index)]; }

    uint8_t IndexOf(uint32_t C) const {
        for (uint32_t Slot = Hash(C);; Slot = (Slot + 1) % SlotCount)
            if (Keys[Slot] == C && Slots[Slot] != Empty) return uint8_t(Slots[Slot]);
    }

private:
    static constexpr uint32_t SlotCount = 1024;
    static constexpr int16_t Empty = -1;

    static uint32_t Hash(uint32_t C) { return (uint32_t(C) * 2654435761u) >> 22; }

    // The colour's index; -1 when it is new and the table is full.
    int Insert(uint32_t C) {
        uint32_t Slot = Hash(C);
        for (; Slots[Slot] != Empty; Slot = (Slot + 1) % SlotCount)
            if (Keys[Slot] == C) return Slots[Slot];
        if (Colours.size() == MaxColours) return -1;
        Keys[Slot] = C;
        Slots[Slot] = int16_t(Colours.size());
        Colours.push_back(C);
        return Slots[Slot];
    }

    std::array<uint32_t, SlotCount> Keys{};
    std::array<int16_t, SlotCount> Slots = EmptySlots();

    static std::array<int16_t, SlotCount> EmptySlots() {
        std::array<int16_t, SlotCount> All;
        All.fill(Empty);
        return All;
    }
    std::vector<uint32_t> Colours;
};

struct Writer {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    const PngOutput* Output = nullptr;
    const std::vector<PngText>* Text = nullptr;
    std::string Error;

    ~Writer() { png_destroy_write_struct(&Png, &Info); }
};

void OnError(png_structp Png, png_const_charp Message) {
    auto* W = static_cast<Writer*>(png_get_error_ptr(Png));
    if (W->Error.empty()) W->Error = Message;
    std::longjmp(png_jmpbuf(Png), 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp Png, png_bytep Data, size_t Length) {
    auto* W = static_cast<Writer*>(png_get_io_ptr(Png));
    if (std::optional<std::string> Failed = (*W->Output)(Data, Length)) {
        W->Error = *Failed;
        png_error(Png, "write failed");
    }
}

void OnFlush(png_structp) {}

// The text chunks go before the pixels, uncompressed, where every reader finds them.
void SetText(Writer& W) {
    std::vector<png_text> Chunks;
    for (const PngText& T : *W.Text) {
        png_text Chunk{};
        Chunk.compression = PNG_TEXT_COMPRESSION_NONE;
        Chunk.key = const_cast<char*>(T.Key.c_str()); // libpng copies both
        Chunk.text = const_cast<char*>(T.Value.c_str());
        Chunk.text_length = T.Value.size();
        Chunks.push_back(Chunk);
    }
    if (!Chunks.empty()) png_set_text(W.Png, W.Info, Chunks.data(), int(Chunks.size()));
}

// The header: the colour type and bit depth that hold the colours exactly.
void WriteHeader(Writer& W, int Columns, int Rows, bool Alpha, const ColourTable* Table) {
    const auto Width = png_uint_32(Columns);
    const auto Height = png_uint_32(Rows);
    SetText(W);
    if (Alpha) {
        png_set_IHDR(W.Png, W.Info, Width, Height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(W.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_write_info(W.Png, W.Info);
        png_set_bgr(W.Png); // ARGB32 pixels are B, G, R, A in memory
        return;
    }
    if (!Table) {
        png_set_IHDR(W.Png, W.Info, Width, Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(W.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_write_info(W.Png, W.Info);
        png_set_bgr(W.Png); // RGB32 pixels are B, G, R, unused in memory
        png_set_filler(W.Png, 0, PNG_FILLER_AFTER);
        return;
    }
    std::vector<png_color> Palette;
    for (int I = 0; I < Table->Count(); ++I) {
        const uint32_t C = Table->Colour(I);
        Palette.push_back(png_color{png_byte(C >> 16), png_byte(C >> 8), png_byte(C)});
    }
    const int Depth = Table->Count() <= 16 ? 4 : 8;
    png_set_IHDR(W.Png, W.Info, Width, Height, Depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(W.Png, W.Info, Palette.data(), int(Palette.size()));
    png_set_filter(W.Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(W.Png, W.Info);
}

// One row of palette indices, packed two to a byte at 4 bits. Neighbouring pixels mostly share
// their colour, so the last lookup is remembered.
void PackRow(const uint32_t* Pixels, int Width, const ColourTable& Table, bool FourBit,
             png_byte* Row) {
    uint32_t Last = ~Pixels[0];
    uint8_t LastIndex = 0;
    auto IndexAt = [&](int X) {
        if (Pixels[X] != Last) {
            Last = Pixels[X];
            LastIndex = Table.IndexOf(Last);
        }
        return LastIndex;
    };
    if (!FourBit) {
        for (int X = 0; X < Width; ++X)
            Row[X] = IndexAt(X);
        return;
    }
    for (int X = 0; X + 1 < Width; X += 2)
        Row[X / 2] = png_byte(IndexAt(X) << 4 | IndexAt(X + 1));
    if (Width % 2) Row[Width / 2] = png_byte(IndexAt(Width - 1) << 4);
}

// The picture's bands in turn.
struct BandSource {
    PngBands& Rows;
    int Height(int Top) const { return std::min(Rows.BandRows(), Rows.Height() - Top); }
};

// Everything libpng may jump out of. Only plain values live in this frame.
// Indices: the palette's index of every pixel, row after row, when the first pass kept them; the
// rows are drawn again otherwise.
bool Encode(Writer& W, PngBands& Rows, bool Alpha, const ColourTable* Table, const uint8_t* Indices,
            png_byte* Row) {
    if (setjmp(png_jmpbuf(W.Png))) return false;
    png_set_write_fn(W.Png, &W, OnWrite, OnFlush);
    png_set_compression_level(W.Png, 1); // large drawings are written in a blink, still small
    const int Width = Rows.Width(), Height = Rows.Height();
    WriteHeader(W, Width, Height, Alpha, Table);
    const bool FourBit = Table && Table->Count() <= 16;
    if (Table && Indices) {
        for (int Y = 0; Y < Height; ++Y) {
            const uint8_t* Line = Indices + ptrdiff_t(Y) * Width;
            if (FourBit) {
                for (int X = 0; X + 1 < Width; X += 2)
                    Row[X / 2] = png_byte(Line[X] << 4 | Line[X + 1]);
                if (Width % 2) Row[Width / 2] = png_byte(Line[Width - 1] << 4);
                png_write_row(W.Png, Row);
            } else {
                png_write_row(W.Png, Line);
            }
        }
        png_write_end(W.Png, W.Info);
        return true;
    }
    for (int Top = 0; Top < Height;) {
        const int Count = std::min(Rows.BandRows(), Height - Top);
        const uint8_t* Band = Rows.Draw(Top, Count);
        for (int Y = 0; Y < Count; ++Y) {
            const auto* Pixels = reinterpret_cast<const uint32_t*>(Band + Y * Rows.Stride());
            if (Table) {
                PackRow(Pixels, Width, *Table, FourBit, Row);
                png_write_row(W.Png, Row);
            } else {
                png_write_row(W.Png, reinterpret_cast<png_const_bytep>(Pixels));
            }
        }
        Top += Count;
    }
    png_write_end(W.Png, W.Info);
    return true;
}

// The picture's colours when they fit a palette, band after band, and each pixel's index in
// Indices when it is given (Width × Height bytes).
bool CollectColours(PngBands& Rows, ColourTable& Table, uint8_t* Indices) {
    for (int Top = 0; Top < Rows.Height();) {
        const int Count = std::min(Rows.BandRows(), Rows.Height() - Top);
        uint8_t* Kept = Indices ? Indices + ptrdiff_t(Top) * Rows.Width() : nullptr;
        if (!Table.Add(Rows.Draw(Top, Count), Rows.Stride(), Rows.Width(), Count, Kept))
            return false;
        Top += Count;
    }
    return true;
}

// The first pass keeps the pixels' indices, a byte each, for pictures up to this many pixels,
// rather than drawing them a second time.
constexpr int64_t KeptIndices = int64_t(64) << 20;

// Bands of about this many bytes: small enough to stay in the processor's cache.
constexpr ptrdiff_t BandBytes = ptrdiff_t(1) << 20;

} // namespace

int PngMaxSide() {
    return PNG_USER_WIDTH_MAX;
}

int PngBandRows(int Width, int Height) {
    const ptrdiff_t LineBytes = ptrdiff_t(Width) * ptrdiff_t(sizeof(uint32_t));
    return int(std::clamp<ptrdiff_t>(BandBytes / std::max<ptrdiff_t>(LineBytes, 1), 1,
                                     std::max(Height, 1)));
}

std::optional<std::string> EncodePng(PngBands& Rows, bool Alpha, const std::vector<PngText>& Text,
                                     const PngOutput& Output) {
    if (Rows.Width() <= 0 || Rows.Height() <= 0) return "there is no drawing to save";
    auto Table = std::make_unique<ColourTable>();
    std::vector<uint8_t> Indices;
    if (!Alpha && int64_t(Rows.Width()) * Rows.Height() <= KeptIndices)
        Indices.resize(size_t(Rows.Width()) * size_t(Rows.Height()));
    const bool Paletted =
        !Alpha && CollectColours(Rows, *Table, Indices.empty() ? nullptr : Indices.data());
    Writer W;
    W.Output = &Output;
    W.Text = &Text;
    W.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &W, OnError, OnWarning);
    if (W.Png) W.Info = png_create_info_struct(W.Png);
    if (!W.Png || !W.Info) return "out of memory";
    std::vector<png_byte> Row(size_t(Rows.Width()) + 1);
    if (!Encode(W, Rows, Alpha, Paletted ? Table.get() : nullptr,
                Paletted && !Indices.empty() ? Indices.data() : nullptr, Row.data()))
        return W.Error;
    return std::nullopt;
}

std::optional<std::string> WritePngFile(PngBands& Rows, const std::string& FileName,
                                        Replacement How) {
    FileReplacement File(FileName, How);
    if (File.Failed()) return File.Reason();
    const PngOutput Output = [&](const uint8_t* Data, size_t Count) -> std::optional<std::string> {
        if (File.Write(Data, Count)) return std::nullopt;
        return File.Reason();
    };
    // The unfinished file is removed with File (in place: the file was not touched).
    if (std::optional<std::string> Error = EncodePng(Rows, false, {}, Output)) return Error;
    if (!File.Commit()) return File.Reason();
    return std::nullopt;
}
