// The scaling is Qt's (qimagescale.cpp, after Imlib2's smooth scaling), step for step in the same
// integers, so that each pixel comes out as Qt makes it on this machine: source positions in 16.16
// fixed point, each destination pixel the weighted sum of the source pixels it covers (weights in
// 1/16384) when scaling down, and a bilinear blend of its four neighbours (weights in 1/256) when
// scaling up. The sums are kept unsigned so that the largest, 255 × 2^24, does not overflow.
#include "smoothscale.h"

#include <algorithm>

namespace {

using Weights = std::vector<int>;

constexpr int WholeWeight = 1 << 14;

uint32_t Red(uint32_t Pixel) {
    return Pixel >> 16 & 0xff;
}
uint32_t Green(uint32_t Pixel) {
    return Pixel >> 8 & 0xff;
}
uint32_t Blue(uint32_t Pixel) {
    return Pixel & 0xff;
}
uint32_t Opaque(uint32_t R, uint32_t G, uint32_t B) {
    return 0xff000000u | (R & 0xff) << 16 | (G & 0xff) << 8 | (B & 0xff);
}

// The first source pixel (column or line) of each of the D destination pixels from S.
std::vector<int> SourcePoints(int S, int D) {
    std::vector<int> Points(static_cast<size_t>(D));
    int64_t Value = D >= S ? int64_t(0x8000) * S / D - 0x8000 : 0;
    const int64_t Step = (int64_t(S) << 16) / D;
    for (int& Point : Points) {
        Point = int(std::max<int64_t>(0, Value >> 16));
        Value += Step;
    }
    return Points;
}

// Scaling up: the share (of 256) of the next source pixel. Scaling down: the share (of 16384) of
// the first source pixel, with each further pixel's share above it (<< 16).
Weights SourceWeights(int S, int D, bool Up) {
    Weights Shares(static_cast<size_t>(D));
    const int64_t Step = (int64_t(S) << 16) / D;
    if (Up) {
        int64_t Value = int64_t(0x8000) * S / D - 0x8000;
        for (int& Share : Shares) {
            const int64_t Position = Value >> 16;
            Share = Position < 0 || Position >= S - 1 ? 0 : int((Value >> 8) & 0xff);
            Value += Step;
        }
    } else {
        int64_t Value = 0;
        const int Each = int(((int64_t(D) << 14) + S - 1) / S);
        for (int& Share : Shares) {
            const int First = int(((0x10000 - (Value & 0xffff)) * Each) >> 16);
            Share = First | Each << 16;
            Value += Step;
        }
    }
    return Shares;
}

// Two pixels blended, A and B (of 256) of each, all four channels at once.
uint32_t Blend(uint32_t X, uint32_t A, uint32_t Y, uint32_t B) {
    constexpr uint64_t Channels = 0x00ff00ff00ff00ffull;
    uint64_t T = ((uint64_t(X) | uint64_t(X) << 24) & Channels) * A;
    T += ((uint64_t(Y) | uint64_t(Y) << 24) & Channels) * B;
    T = (T >> 8) & Channels;
    return uint32_t(T) | uint32_t(T >> 24);
}

// Four pixels blended, down then across, channel by channel.
uint32_t BlendFour(const uint32_t* Top, const uint32_t* Bottom, uint32_t Across, uint32_t Down) {
    uint32_t Result = 0;
    for (int Shift = 0; Shift < 32; Shift += 8) {
        const uint32_t Left =
            ((Top[0] >> Shift & 0xff) * (256 - Down) + (Bottom[0] >> Shift & 0xff) * Down) >> 8;
        const uint32_t Right =
            ((Top[1] >> Shift & 0xff) * (256 - Down) + (Bottom[1] >> Shift & 0xff) * Down) >> 8;
        Result |= ((Left * (256 - Across) + Right * Across) >> 8) << Shift;
    }
    return Result;
}

struct Sum {
    uint32_t R = 0, G = 0, B = 0;
};

// The pixels from Pixel on, Step apart, covering one destination pixel: the first First of
// 16384, each further one Each, the last what is left.
Sum Covered(const uint32_t* Pixel, int First, int Each, ptrdiff_t Step) {
    Sum Total{Red(*Pixel) * uint32_t(First), Green(*Pixel) * uint32_t(First),
              Blue(*Pixel) * uint32_t(First)};
    int Left = WholeWeight - First;
    for (; Left > Each; Left -= Each) {
        Pixel += Step;
        Total.R += Red(*Pixel) * uint32_t(Each);
        Total.G += Green(*Pixel) * uint32_t(Each);
        Total.B += Blue(*Pixel) * uint32_t(Each);
    }
    Pixel += Step;
    Total.R += Red(*Pixel) * uint32_t(Left);
    Total.G += Green(*Pixel) * uint32_t(Left);
    Total.B += Blue(*Pixel) * uint32_t(Left);
    return Total;
}

// Two sums blended by Share (of 256), then brought from 16384ths to a pixel.
uint32_t BlendSums(Sum A, Sum B, int Share) {
    const uint32_t Keep = uint32_t(256 - Share), Take = uint32_t(Share);
    return Opaque(((A.R * Keep + B.R * Take) >> 8) >> 14, ((A.G * Keep + B.G * Take) >> 8) >> 14,
                  ((A.B * Keep + B.B * Take) >> 8) >> 14);
}

uint32_t FromSum(Sum A) {
    return Opaque(A.R >> 14, A.G >> 14, A.B >> 14);
}

struct Plan {
    const uint32_t* Source;
    ptrdiff_t Stride;
    std::vector<int> Columns, Lines;
    Weights Across, Down;

    const uint32_t* At(int X, int Y) const {
        return Source + ptrdiff_t(Lines[size_t(Y)]) * Stride + Columns[size_t(X)];
    }
};

uint32_t UpBoth(const Plan& P, int X, int Y) {
    const uint32_t* Pixel = P.At(X, Y);
    const int Across = P.Across[size_t(X)], Down = P.Down[size_t(Y)];
    if (Down > 0) {
        if (Across > 0) return BlendFour(Pixel, Pixel + P.Stride, uint32_t(Across), uint32_t(Down));
        return Blend(Pixel[0], uint32_t(256 - Down), Pixel[P.Stride], uint32_t(Down));
    }
    if (Across > 0) return Blend(Pixel[0], uint32_t(256 - Across), Pixel[1], uint32_t(Across));
    return Pixel[0];
}

uint32_t UpAcrossDownLines(const Plan& P, int X, int Y) {
    const uint32_t* Pixel = P.At(X, Y);
    const int Each = P.Down[size_t(Y)] >> 16, First = P.Down[size_t(Y)] & 0xffff;
    const Sum Left = Covered(Pixel, First, Each, P.Stride);
    const int Across = P.Across[size_t(X)];
    if (Across <= 0) return FromSum(Left);
    return BlendSums(Left, Covered(Pixel + 1, First, Each, P.Stride), Across);
}

uint32_t DownAcrossUpLines(const Plan& P, int X, int Y) {
    const uint32_t* Pixel = P.At(X, Y);
    const int Each = P.Across[size_t(X)] >> 16, First = P.Across[size_t(X)] & 0xffff;
    const Sum Top = Covered(Pixel, First, Each, 1);
    const int Down = P.Down[size_t(Y)];
    if (Down <= 0) return FromSum(Top);
    return BlendSums(Top, Covered(Pixel + P.Stride, First, Each, 1), Down);
}

uint32_t DownBoth(const Plan& P, int X, int Y) {
    const uint32_t* Pixel = P.At(X, Y);
    const int EachX = P.Across[size_t(X)] >> 16, FirstX = P.Across[size_t(X)] & 0xffff;
    const int EachY = P.Down[size_t(Y)] >> 16, FirstY = P.Down[size_t(Y)] & 0xffff;
    Sum Total;
    const auto Add = [&](int Share) {
        const Sum Line = Covered(Pixel, FirstX, EachX, 1);
        Total.R += (Line.R >> 4) * uint32_t(Share);
        Total.G += (Line.G >> 4) * uint32_t(Share);
        Total.B += (Line.B >> 4) * uint32_t(Share);
    };
    Add(FirstY);
    int Left = WholeWeight - FirstY;
    for (; Left > EachY; Left -= EachY) {
        Pixel += P.Stride;
        Add(EachY);
    }
    Pixel += P.Stride;
    Add(Left);
    return Opaque(Total.R >> 24, Total.G >> 24, Total.B >> 24);
}

} // namespace

PictureSize FitInSquare(PictureSize Size, int Box) {
    PictureSize Fitted{Box, Box};
    if (Size.Width != 0 && Size.Height != 0) {
        const int64_t Width = int64_t(Box) * Size.Width / Size.Height;
        Fitted = Width <= Box ? PictureSize{int(Width), Box}
                              : PictureSize{Box, int(int64_t(Box) * Size.Height / Size.Width)};
    }
    return {std::max(Fitted.Width, 1), std::max(Fitted.Height, 1)};
}

Pixels SmoothScaled(PixelArea Source, int ToWidth, int ToHeight) {
    Pixels Scaled;
    const int Width = Source.Width, Height = Source.Height;
    if (!Source.Bits || Width <= 0 || Height <= 0 || ToWidth <= 0 || ToHeight <= 0) return Scaled;
    const bool UpAcross = ToWidth >= Width, UpDown = ToHeight >= Height;
    const Plan P{Source.Bits,
                 Source.Stride,
                 SourcePoints(Width, ToWidth),
                 SourcePoints(Height, ToHeight),
                 SourceWeights(Width, ToWidth, UpAcross),
                 SourceWeights(Height, ToHeight, UpDown)};
    const auto Pixel =
        UpAcross ? (UpDown ? UpBoth : UpAcrossDownLines) : (UpDown ? DownAcrossUpLines : DownBoth);
    Scaled.Width = ToWidth;
    Scaled.Height = ToHeight;
    Scaled.Bits.resize(size_t(ToWidth) * size_t(ToHeight));
    uint32_t* Out = Scaled.Bits.data();
    for (int Y = 0; Y < ToHeight; ++Y)
        for (int X = 0; X < ToWidth; ++X)
            *Out++ = Pixel(P, X, Y);
    return Scaled;
}

Pixels FittedSmoothly(PixelArea Picture, int Box) {
    const PictureSize Size{Picture.Width, Picture.Height};
    const PictureSize Fitted = FitInSquare(Size, Box);
    if (Fitted != Size) return SmoothScaled(Picture, Fitted.Width, Fitted.Height);
    Pixels Copy{{}, Picture.Width, Picture.Height};
    if (!Picture.Bits) return {};
    Copy.Bits.reserve(size_t(Picture.Width) * size_t(Picture.Height));
    for (int Y = 0; Y < Picture.Height; ++Y) {
        const uint32_t* Line = Picture.Bits + ptrdiff_t(Y) * Picture.Stride;
        Copy.Bits.insert(Copy.Bits.end(), Line, Line + Picture.Width);
    }
    return Copy;
}
