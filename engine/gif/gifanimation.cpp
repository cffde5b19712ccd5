// Writing animated GIFs with giflib: frames cut to what changed, colour maps chosen per frame.
#include "gifanimation.h"

#include <QFile>
#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

// A GIF's screen and delays are 16-bit numbers.
constexpr int GifMaxSide = 65535;
constexpr int64_t GifMaxDelay = 65535;
constexpr size_t MaxColours = 256;

// The bytes are handed to the file in pieces of about this size.
constexpr size_t FlushBytes = size_t(1) << 16;

QRgb Opaque(QRgb C) {
    return C | 0xFF000000u;
}

int Channel(QRgb C, int Index) {
    return Index == 0 ? qRed(C) : Index == 1 ? qGreen(C) : qBlue(C);
}

// The smallest rectangle holding every pixel in which the pictures (RGB32, of one size) differ;
// empty when they are the same.
QRect ChangedArea(const QImage& Before, const QImage& After) {
    const int Width = Before.width();
    const int Height = Before.height();
    const size_t LineBytes = size_t(Width) * sizeof(QRgb);
    auto Same = [&](int Y) {
        return std::memcmp(Before.constScanLine(Y), After.constScanLine(Y), LineBytes) == 0;
    };
    int Top = 0;
    while (Top < Height && Same(Top))
        ++Top;
    if (Top == Height) return {};
    int Bottom = Height - 1;
    while (Same(Bottom))
        --Bottom;
    int Left = Width, Right = -1;
    for (int Y = Top; Y <= Bottom; ++Y) {
        const auto* A = reinterpret_cast<const QRgb*>(Before.constScanLine(Y));
        const auto* B = reinterpret_cast<const QRgb*>(After.constScanLine(Y));
        for (int X = 0; X < Left; ++X)
            if (A[X] != B[X]) Left = X;
        for (int X = Width - 1; X > Right; --X)
            if (A[X] != B[X]) Right = X;
    }
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

struct Weighted {
    QRgb Colour;
    uint32_t Count;
};

// At most 256 colours standing for many (median cut): the colours are split in two at the median
// of their widest channel, the box of most pixels times width first, and each box gives the mean
// of its colours, weighted by their pixels.
std::vector<QRgb> ReducedColours(std::vector<Weighted> Colours) {
    struct Box {
        size_t Begin, End;
        uint64_t Pixels = 0;
        int Channel = 0, Range = 0;
    };
    auto Measure = [&](size_t Begin, size_t End) {
        Box B{Begin, End};
        std::array<int, 3> Low{255, 255, 255}, High{0, 0, 0};
        for (size_t I = Begin; I < End; ++I) {
            B.Pixels += Colours[I].Count;
            for (int C = 0; C < 3; ++C) {
                Low[size_t(C)] = std::min(Low[size_t(C)], Channel(Colours[I].Colour, C));
                High[size_t(C)] = std::max(High[size_t(C)], Channel(Colours[I].Colour, C));
            }
        }
        for (int C = 0; C < 3; ++C)
            if (High[size_t(C)] - Low[size_t(C)] > B.Range) {
                B.Range = High[size_t(C)] - Low[size_t(C)];
                B.Channel = C;
            }
        return B;
    };
    std::vector<Box> Boxes{Measure(0, Colours.size())};
    while (Boxes.size() < MaxColours) {
        const auto Widest = std::max_element(Boxes.begin(), Boxes.end(), [](auto& A, auto& B) {
            return A.Pixels * uint64_t(A.Range) < B.Pixels * uint64_t(B.Range);
        });
        if (Widest->Range == 0) break; // every box is one colour
        const Box Whole = *Widest;
        auto Key = [&](size_t I) { return Channel(Colours[I].Colour, Whole.Channel); };
        std::sort(Colours.begin() + ptrdiff_t(Whole.Begin), Colours.begin() + ptrdiff_t(Whole.End),
                  [&](const Weighted& A, const Weighted& B) {
                      return Channel(A.Colour, Whole.Channel) < Channel(B.Colour, Whole.Channel);
                  });
        size_t Split = Whole.Begin + 1;
        for (uint64_t Sum = 0; Split < Whole.End; ++Split)
            if ((Sum += Colours[Split - 1].Count) * 2 >= Whole.Pixels) break;
        // Colours of one value in the channel stay in one box: the split moves to the next change
        // of value, or to the one before when there is none after.
        size_t Up = Split;
        while (Up < Whole.End && Key(Up) == Key(Up - 1))
            ++Up;
        if (Up < Whole.End) {
            Split = Up;
        } else {
            Split = Whole.End - 1;
            while (Key(Split) == Key(Split - 1))
                --Split;
        }
        *Widest = Measure(Whole.Begin, Split);
        Boxes.push_back(Measure(Split, Whole.End));
    }
    std::vector<QRgb> Result;
    for (const Box& B : Boxes) {
        std::array<uint64_t, 3> Sum{};
        for (size_t I = B.Begin; I < B.End; ++I)
            for (int C = 0; C < 3; ++C)
                Sum[size_t(C)] += uint64_t(Channel(Colours[I].Colour, C)) * Colours[I].Count;
        auto Mean = [&](int C) { return int((Sum[size_t(C)] + B.Pixels / 2) / B.Pixels); };
        Result.push_back(qRgb(Mean(0), Mean(1), Mean(2)));
    }
    return Result;
}

uint8_t Nearest(QRgb C, const std::vector<QRgb>& Colours) {
    size_t Best = 0;
    int BestDistance = INT32_MAX;
    for (size_t I = 0; I < Colours.size(); ++I) {
        const int R = qRed(C) - qRed(Colours[I]), G = qGreen(C) - qGreen(Colours[I]),
                  B = qBlue(C) - qBlue(Colours[I]);
        const int Distance = R * R + G * G + B * B;
        if (Distance < BestDistance) {
            BestDistance = Distance;
            Best = I;
        }
    }
    return uint8_t(Best);
}

// A rectangle of a picture as indices into its colour map.
struct IndexedArea {
    std::vector<QRgb> Colours;
    std::vector<GifPixelType> Pixels; // row after row
};

IndexedArea Indexed(const QImage& Picture, const QRect& Area) {
    // Each colour's pixel count, then its index in the colour map. Neighbouring pixels mostly
    // share their colour, so the last lookup is remembered.
    std::unordered_map<QRgb, uint32_t> Colours;
    auto EachPixel = [&](auto&& Take) {
        QRgb Last = 0;
        uint32_t* Entry = nullptr;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
            const auto* Line = reinterpret_cast<const QRgb*>(Picture.constScanLine(Y));
            for (int X = Area.left(); X <= Area.right(); ++X) {
                const QRgb C = Opaque(Line[X]);
                if (!Entry || C != Last) {
                    Last = C;
                    Entry = &Colours[C];
                }
                Take(*Entry);
            }
        }
    };
    EachPixel([](uint32_t& Count) { ++Count; });
    IndexedArea Result;
    if (Colours.size() <= MaxColours) {
        for (auto& [Colour, Index] : Colours) {
            Index = uint32_t(Result.Colours.size());
            Result.Colours.push_back(Colour);
        }
    } else {
        std::vector<Weighted> Counted;
        Counted.reserve(Colours.size());
        for (const auto& [Colour, Count] : Colours)
            Counted.push_back({Colour, Count});
        Result.Colours = ReducedColours(std::move(Counted));
        for (auto& [Colour, Index] : Colours)
            Index = Nearest(Colour, Result.Colours);
    }
    Result.Pixels.reserve(size_t(Area.width()) * size_t(Area.height()));
    EachPixel([&](uint32_t& Index) { Result.Pixels.push_back(GifPixelType(Index)); });
    return Result;
}

// A colour map of a power of two entries (at least two) with the colours first.
struct ColourMap {
    explicit ColourMap(const std::vector<QRgb>& Colours) {
        const int Bits = GifBitSize(std::max(int(Colours.size()), 2));
        std::vector<GifColorType> Entries(size_t(1) << Bits, GifColorType{0, 0, 0});
        for (size_t I = 0; I < Colours.size(); ++I)
            Entries[I] = {GifByteType(qRed(Colours[I])), GifByteType(qGreen(Colours[I])),
                          GifByteType(qBlue(Colours[I]))};
        Map = GifMakeMapObject(int(Entries.size()), Entries.data());
        if (!Map) throw std::bad_alloc();
    }
    ~ColourMap() { GifFreeMapObject(Map); }
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;

    ColorMapObject* Map;
};

} // namespace

struct GifAnimation::Writer {
    Writer(const std::string& Path, QSize Size) : Path(Path), Size(Size) {
        if (Size.isEmpty() || Size.width() > GifMaxSide || Size.height() > GifMaxSide)
            throw std::runtime_error(Message("the animation is " + std::to_string(Size.width()) +
                                             " x " + std::to_string(Size.height()) +
                                             " pixels, and a GIF's screen is 1 to " +
                                             std::to_string(GifMaxSide) + " pixels a side"));
        File = std::make_unique<QSaveFile>(QFile::decodeName(QByteArray::fromStdString(Path)));
        // Unbuffered: every write's count is what reached the file, so a full disk shows at once
        // (see Flush).
        if (!File->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            Fail(File->errorString().toStdString());
        int Error = 0;
        Gif = EGifOpen(this, Output, &Error);
        if (!Gif) Fail(GifErrorString(Error));
        EGifSetGifVersion(Gif, true); // for the delays and the loop
        Check(EGifPutScreenDesc(Gif, Size.width(), Size.height(), 8, 0, nullptr));
        // The Netscape extension: loop forever (a count of 0).
        static const GifByteType Netscape[] = "NETSCAPE2.0";
        static const GifByteType Forever[] = {1, 0, 0};
        Check(EGifPutExtensionLeader(Gif, APPLICATION_EXT_FUNC_CODE));
        Check(EGifPutExtensionBlock(Gif, 11, Netscape));
        Check(EGifPutExtensionBlock(Gif, 3, Forever));
        Check(EGifPutExtensionTrailer(Gif));
    }

    ~Writer() { Abandon(); }

    std::string Message(const std::string& Reason) const {
        return "Cannot write \"" + Path + "\": " + Reason;
    }

    // Throws when the animation failed or was finished.
    void CheckOpen() const {
        if (!Failure.empty()) throw std::runtime_error(Failure);
        if (!Gif) throw std::logic_error("the animation \"" + Path + "\" is finished");
    }

    // Discards the file written so far and throws the reason.
    [[noreturn]] void Fail(const std::string& Reason) {
        Abandon();
        Failure = Message(Reason);
        throw std::runtime_error(Failure);
    }

    void Abandon() {
        File.reset(); // removes the unfinished file; what giflib writes now goes nowhere
        if (Gif) EGifCloseFile(Gif, nullptr);
        Gif = nullptr;
    }

    void Check(int Result) {
        if (Result == GIF_ERROR) Fail(WriteError.empty() ? GifErrorString(Gif->Error) : WriteError);
    }

    static int Output(GifFileType* Gif, const GifByteType* Bytes, int Length) {
        auto* W = static_cast<Writer*>(Gif->UserData);
        if (!W->File) return Length; // abandoned
        if (!W->WriteError.empty()) return 0;
        W->Buffer.insert(W->Buffer.end(), Bytes, Bytes + Length);
        if (W->Buffer.size() >= FlushBytes && !W->Flush()) return 0;
        return Length;
    }

    bool Flush() {
        if (!WriteError.empty()) return false;
        // A write that reaches the end of the disk's room takes what fits without a word; writing
        // the rest gives the reason.
        for (qint64 Done = 0; Done < qint64(Buffer.size());) {
            const qint64 Written = File->write(Buffer.data() + Done, qint64(Buffer.size()) - Done);
            if (Written <= 0) {
                WriteError = File->errorString().toStdString();
                return false;
            }
            Done += Written;
        }
        Buffer.clear();
        return true;
    }

    // Frame as it shows on the screen: RGB32, at the top left over black.
    QImage OnScreen(const QImage& Frame) {
        const QImage Picture = Frame.format() == QImage::Format_RGB32
                                   ? Frame
                                   : Frame.convertToFormat(QImage::Format_RGB32);
        if (Picture.size() == Size) return Picture;
        if (Picture.isNull() && !Frame.isNull()) Fail("out of memory");
        QImage Screen(Size, QImage::Format_RGB32);
        if (Screen.isNull()) Fail("out of memory");
        Screen.fill(Qt::black);
        const size_t LineBytes = size_t(std::min(Picture.width(), Size.width())) * sizeof(QRgb);
        for (int Y = 0; Y < std::min(Picture.height(), Size.height()); ++Y)
            std::memcpy(Screen.scanLine(Y), Picture.constScanLine(Y), LineBytes);
        return Screen;
    }

    void Add(const QImage& Frame, int Centiseconds) {
        const QImage Picture = OnScreen(Frame);
        if (Pending.isNull()) {
            Pending = Picture;
            PendingArea = QRect(QPoint(0, 0), Size);
        } else {
            const QRect Changed = ChangedArea(Pending, Picture);
            if (Changed.isEmpty()) {
                PendingDelay += Centiseconds;
                return;
            }
            WritePending();
            Pending = Picture;
            PendingArea = Changed;
        }
        PendingDelay = Centiseconds;
    }

    // The pending frame's changed rectangle with its delay, and frames of one unchanged pixel for
    // the time beyond a frame's longest.
    void WritePending() {
        const IndexedArea Area = Indexed(Pending, PendingArea);
        int64_t Delay = PendingDelay;
        WriteImage(PendingArea, Area, std::min(Delay, GifMaxDelay));
        if ((Delay -= GifMaxDelay) <= 0) return;
        const IndexedArea Repeat{{Area.Colours[Area.Pixels[0]]}, {0}};
        for (; Delay > 0; Delay -= GifMaxDelay)
            WriteImage(QRect(PendingArea.topLeft(), QSize(1, 1)), Repeat,
                       std::min(Delay, GifMaxDelay));
    }

    void WriteImage(const QRect& Place, const IndexedArea& Area, int64_t Delay) {
        GraphicsControlBlock Control{};
        Control.DisposalMode = DISPOSE_DO_NOT;
        Control.DelayTime = int(Delay);
        Control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType Extension[4];
        EGifGCBToExtension(&Control, Extension);
        Check(EGifPutExtension(Gif, GRAPHICS_EXT_FUNC_CODE, sizeof Extension, Extension));
        const ColourMap Map(Area.Colours);
        Check(EGifPutImageDesc(Gif, Place.left(), Place.top(), Place.width(), Place.height(), false,
                               Map.Map));
        // giflib masks the indices in place.
        std::vector<GifPixelType> Row(size_t(Place.width()));
        for (int Y = 0; Y < Place.height(); ++Y) {
            std::copy_n(Area.Pixels.begin() + ptrdiff_t(Y) * Place.width(), Place.width(),
                        Row.begin());
            Check(EGifPutLine(Gif, Row.data(), Place.width()));
        }
    }

    void Finish() {
        if (Pending.isNull()) Fail("there are no frames");
        WritePending();
        int Error = 0;
        const int Closed = EGifCloseFile(Gif, &Error);
        Gif = nullptr;
        if (Closed == GIF_ERROR) Fail(GifErrorString(Error));
        if (!Flush()) Fail(WriteError);
        if (!File->commit()) Fail(File->errorString().toStdString());
        File.reset();
    }

    const std::string Path;
    const QSize Size;
    std::unique_ptr<QSaveFile> File;
    GifFileType* Gif = nullptr;
    std::vector<char> Buffer;
    std::string WriteError; // why the file could not be written
    std::string Failure;    // the message once the animation failed

    // The next frame, written when a different one follows or at the end: its picture, its
    // rectangle that differs from the frame before and its time.
    QImage Pending;
    QRect PendingArea;
    int64_t PendingDelay = 0;
};

GifAnimation::GifAnimation(const std::string& Path, QSize Size)
    : W(std::make_unique<Writer>(Path, Size)) {}

GifAnimation::~GifAnimation() = default;

void GifAnimation::AddFrame(const QImage& Frame, int Centiseconds) {
    W->CheckOpen();
    if (Centiseconds < 1)
        throw std::invalid_argument("a frame of \"" + W->Path + "\" is shown for " +
                                    std::to_string(Centiseconds) + " centiseconds");
    W->Add(Frame, Centiseconds);
}

void GifAnimation::Finish() {
    W->CheckOpen();
    W->Finish();
}
