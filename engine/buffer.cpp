// Creation, loading, the two resets and the drawing cursor.
#include "fontfallback.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>

namespace {
constexpr int StartColumns = 132; // the bitmap's width in cells before anything is drawn
constexpr int StartHeight = 100;  // the bitmap's height in pixels before anything is drawn
} // namespace

TANSIPaintbox::TANSIPaintbox(const QFont* AFont) : FFont(AFont) {
    RegisterConsoleFontFallback();
    ClearBuffer();
    // The canvas does not carry FFont yet: the start width comes from its own font.
    SetBitmapSize(StartColumns * CharWidth(), StartHeight);
    ResetEscape();
}

void TANSIPaintbox::ResetDrawCursor() {
    FPixelX = 0;
    FPixelY = 0;
    FDrawX = 1;
    FDrawY = 1;
}

void TANSIPaintbox::ClearBuffer() {
    ClearCells();
    FLook = {};
    FIceColours.reset();
}

void TANSIPaintbox::Reset() {
    EraseBitmap();
    ResetDrawCursor();
    ClearArt();
    MeasureCell();
    SetBitmapSize(FCellWidth * StartColumns, StartHeight);
}

void TANSIPaintbox::ClearCanvas() {
    EraseBitmap();
    ClearBuffer();
    MeasureCell();
    SetBitmapSize(FCellWidth * StartColumns, StartHeight);
}

void TANSIPaintbox::StartAfresh() {
    ResetDrawCursor();
    ClearGrid();
    FImage.SetRowWidth(std::max<int>(MaxColumns, FWidth));
}

bool TANSIPaintbox::LoadFromFile(const std::string& FileName) {
    SetAttr(DefaultAttr);
    return ArtScreen::LoadFromFile(FileName);
}

bool TANSIPaintbox::LoadFromBytes(const std::string& Name, std::span<const uint8_t> Bytes) {
    SetAttr(DefaultAttr);
    return ArtScreen::LoadFromBytes(Name, Bytes);
}

void TANSIPaintbox::MoveDrawCursor(int32_t X, int32_t Y) {
    FDrawX = X;
    FDrawY = Y;
    // Wrapping 32-bit arithmetic, done unsigned so that it is defined.
    FPixelX = int32_t((uint32_t(X) - 1u) * FCellWidth);
    FPixelY = int32_t((uint32_t(Y) - 1u) * FCellHeight);
}
