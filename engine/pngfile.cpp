#include "pngfile.h"

#include <QSaveFile>

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// The bitmap's colours when there are at most 256 of them, with a fast colour-to-index lookup.
class ColourTable {
public:
    static constexpr int MaxColours = 256;

    // Scans the bitmap's rows in turn, band after band; false when it has more colours than a
    // palette holds.
    bool Add(const QImage& Bitmap, int Height) {
        const int Width = Bitmap.width();
        for (int Y = 0; Y < Height; ++Y) {
            const auto* Line = reinterpret_cast<const QRgb*>(Bitmap.constScanLine(Y));
            QRgb Last = ~Line[0];
            for (int X = 0; X < Width; ++X) {
                if (Line[X] == Last) continue;
                Last = Line[X];
                if (!Insert(Last)) return false;
            }
        }
        return true;
    }

    int Count() const { return int(Colours.size()); }
    QRgb Colour(int Index) const { return Colours[size_t(Index)]; }

    uint8_t IndexOf(QRgb C) const {
        for (uint32_t Slot = Hash(C);; Slot = (Slot + 1) % SlotCount)
            if (Keys[Slot] == C && Slots[Slot] != Empty) return uint8_t(Slots[Slot]);
    }

private:
    static constexpr uint32_t SlotCount = 1024;
    static constexpr int16_t Empty = -1;

    static uint32_t Hash(QRgb C) { return (uint32_t(C) * 2654435761u) >> 22; }

    bool Insert(QRgb C) {
        uint32_t Slot = Hash(C);
        for (; Slots[Slot] != Empty; Slot = (Slot + 1) % SlotCount)
            if (Keys[Slot] == C) return true;
        if (Colours.size() == MaxColours) return false;
        Keys[Slot] = C;
        Slots[Slot] = int16_t(Colours.size());
        Colours.push_back(C);
        return true;
    }

    std::array<QRgb, SlotCount> Keys{};
    std::array<int16_t, SlotCount> Slots = EmptySlots();

    static std::array<int16_t, SlotCount> EmptySlots() {
        std::array<int16_t, SlotCount> All;
        All.fill(Empty);
        return All;
    }
    std::vector<QRgb> Colours;
};

struct Writer {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    QIODevice* File = nullptr;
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
    // A short write (a full disk) is a failure even where the device does not report one.
    if (W->File->write(reinterpret_cast<const char*>(Data), qint64(Length)) != qint64(Length)) {
        W->Error = W->File->errorString().toStdString();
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
void WriteHeader(Writer& W, QSize Size, bool Alpha, const ColourTable* Table) {
    const auto Width = png_uint_32(Size.width());
    const auto Height = png_uint_32(Size.height());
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
        const QRgb C = Table->Colour(I);
        Palette.push_back(png_color{png_byte(qRed(C)), png_byte(qGreen(C)), png_byte(qBlue(C))});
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
void PackRow(const QRgb* Pixels, int Width, const ColourTable& Table, bool FourBit, png_byte* Row) {
    QRgb Last = ~Pixels[0];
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

// A band of rows of the picture, drawn into Band.
struct BandSource {
    PixelRows& Rows;
    QImage& Band;
    int Height(int Top) const { return std::min(Band.height(), Rows.Size().height() - Top); }
    int Draw(int Top) {
        const int Count = Height(Top);
        Rows.Draw(QRect(0, Top, Rows.Size().width(), Count), Band);
        return Count;
    }
};

// Everything libpng may jump out of. Only plain values live in this frame.
bool Encode(Writer& W, BandSource& Source, bool Alpha, const ColourTable* Table, png_byte* Row) {
    if (setjmp(png_jmpbuf(W.Png))) return false;
    png_set_write_fn(W.Png, &W, OnWrite, OnFlush);
    png_set_compression_level(W.Png, 1); // large drawings are written in a blink, still small
    const QSize Size = Source.Rows.Size();
    WriteHeader(W, Size, Alpha, Table);
    const bool FourBit = Table && Table->Count() <= 16;
    for (int Top = 0; Top < Size.height();) {
        const int Count = Source.Draw(Top);
        for (int Y = 0; Y < Count; ++Y) {
            const auto* Pixels = reinterpret_cast<const QRgb*>(Source.Band.constScanLine(Y));
            if (Table) {
                PackRow(Pixels, Size.width(), *Table, FourBit, Row);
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

// The picture's colours when they fit a palette, band after band.
bool CollectColours(BandSource& Source, ColourTable& Table) {
    for (int Top = 0; Top < Source.Rows.Size().height();) {
        const int Count = Source.Draw(Top);
        if (!Table.Add(Source.Band, Count)) return false;
        Top += Count;
    }
    return true;
}

// Rows of a bitmap held whole.
class ImageRows : public PixelRows {
public:
    explicit ImageRows(const QImage& Bitmap) : Bitmap(Bitmap) {}
    QSize Size() const override { return Bitmap.size(); }
    void Draw(const QRect& Area, QImage& Band) override {
        for (int Y = 0; Y < Area.height(); ++Y)
            std::memcpy(Band.scanLine(Y), Bitmap.constScanLine(Area.top() + Y),
                        size_t(Band.bytesPerLine()));
    }

private:
    const QImage& Bitmap;
};

// libpng's limit on a picture's width and height.
constexpr int PngMaxSide = PNG_USER_WIDTH_MAX;

// Bands of about this many bytes: small enough to stay in the processor's cache.
constexpr qsizetype BandBytes = qsizetype(1) << 20;

[[noreturn]] void Fail(const QString& FileName, const std::string& Reason) {
    throw std::runtime_error("Cannot write \"" + FileName.toStdString() + "\": " + Reason);
}

// Writes the rows (RGB32, or ARGB32 to keep an alpha channel) to the device; the reason when it
// could not.
std::optional<std::string> Write(PixelRows& Rows, bool Alpha, QIODevice& Device,
                                 const std::vector<PngText>& Text) {
    const QSize Size = Rows.Size();
    if (Size.isEmpty()) return "there is no drawing to save";
    const qsizetype LineBytes = qsizetype(Size.width()) * qsizetype(sizeof(QRgb));
    QImage Band(Size.width(), int(std::clamp<qsizetype>(BandBytes / LineBytes, 1, Size.height())),
                Alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (Band.isNull()) return "out of memory";
    BandSource Source{Rows, Band};
    auto Table = std::make_unique<ColourTable>();
    const bool Paletted = !Alpha && CollectColours(Source, *Table);
    Writer W;
    W.File = &Device;
    W.Text = &Text;
    W.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &W, OnError, OnWarning);
    if (W.Png) W.Info = png_create_info_struct(W.Png);
    if (!W.Png || !W.Info) return "out of memory";
    std::vector<png_byte> Row(size_t(Size.width()) + 1);
    if (!Encode(W, Source, Alpha, Paletted ? Table.get() : nullptr, Row.data())) return W.Error;
    return std::nullopt;
}

} // namespace

void WritePng(const QImage& Source, const QString& FileName) {
    const QImage Bitmap = Source.format() == QImage::Format_RGB32
                              ? Source
                              : Source.convertToFormat(QImage::Format_RGB32);
    ImageRows Rows(Bitmap);
    WritePng(Rows, FileName);
}

void WritePng(PixelRows& Rows, const QString& FileName) {
    const QSize Size = Rows.Size();
    if (Size.isEmpty()) Fail(FileName, "there is no drawing to save");
    if (Size.width() > PngMaxSide || Size.height() > PngMaxSide)
        Fail(FileName, "the drawing is " + std::to_string(Size.width()) + " x " +
                           std::to_string(Size.height()) + " pixels, and PNG files are at most " +
                           std::to_string(PngMaxSide) + " pixels a side");
    QSaveFile File(FileName);
    // Unbuffered: every write's count is what reached the file (see OnWrite).
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(FileName, File.errorString().toStdString());
    // The unfinished file is discarded with File.
    if (std::optional<std::string> Error = Write(Rows, false, File, {})) Fail(FileName, *Error);
    if (!File.commit()) Fail(FileName, File.errorString().toStdString());
}

void WritePng(const QImage& Source, QIODevice& Device, const std::vector<PngText>& Text) {
    const QImage Bitmap = Source.convertToFormat(Source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                          : QImage::Format_RGB32);
    ImageRows Rows(Bitmap);
    if (std::optional<std::string> Error = Write(Rows, Bitmap.hasAlphaChannel(), Device, Text))
        throw std::runtime_error("Cannot write the PNG picture: " + *Error);
}
