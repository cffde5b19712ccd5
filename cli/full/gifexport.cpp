// Animated GIFs of art: its blink phases, or its playback at a modem's speed.
#include "gifexport.h"
#include "artfile.h"
#include "artrenderer.h"
#include "gifanimation.h"
#include "playback.h"

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// Divides the baud rate into bytes a second: 2400 baud gives 240.
constexpr int BitsPerByte = 10;
constexpr int64_t MaxFramePixels = int64_t(64) << 20; // a frame held whole in memory

// Throws before GifAnimation is given the output's name. The width is widened first because the
// product of two ints could overflow; 8192 x 8192 is exactly the limit and passes.
void CheckSize(QSize Size) {
    if (int64_t(Size.width()) * Size.height() > MaxFramePixels)
        throw std::runtime_error("the drawing is " + std::to_string(Size.width()) + " x " +
                                 std::to_string(Size.height()) +
                                 " pixels, too large for an animated GIF");
}

void WriteBlinkPhases(TANSIPaintbox& Box, const std::string& Output) {
    Box.RenderOnDemand();
    const QSize Size = Box.DrawingSize();
    CheckSize(Size);
    GifAnimation Gif(Output, Size);
    // When any of these fails, the GIF holds a single frame; otherwise a second one follows with
    // the blinking cells hidden.
    const bool Blinking = Box.FAsArtAsks && Box.Blinks() && !Box.BlinkingAreas().empty();
    Box.FBlinkHidden = false;
    Gif.AddFrame(Box.WholeDrawing(), BlinkPhaseCentiseconds);
    if (Blinking) {
        Box.FBlinkHidden = true;
        Gif.AddFrame(Box.WholeDrawing(), BlinkPhaseCentiseconds);
        // Box outlives this call, so the flag goes back to showing the blinking cells.
        Box.FBlinkHidden = false;
    }
    Gif.Finish();
}

// The picture's height (in drawn pixels, as shown) at its tallest during playback, the still
// picture included.
QSize TallestDrawing(TANSIPaintbox& Box, const std::string& Name, const std::vector<uint8_t>& File,
                     size_t BytesPerFrame) {
    std::unique_ptr<ArtPlayback> Play = ArtPlayback::Start(Box, Name, File);
    if (!Play) throw std::runtime_error("not played: only ANSI, PCBoard and Avatar art is");
    QSize Size = Box.DrawingSize();
    // A first run through the whole art, drawing no frames. Width and height grow separately and
    // never shrink, so a screen cleared later still fits.
    while (!Play->Finished()) {
        Play->StepTo(Play->Position() + BytesPerFrame);
        Size = Size.expandedTo(Box.DrawingSize());
    }
    return Size;
}

void WritePlayback(TANSIPaintbox& Box, const std::string& Name, const std::string& Output,
                   int Baud) {
    const std::string Bytes = ReadWholeFile(Name);
    const std::vector<uint8_t> File(Bytes.begin(), Bytes.end());
    // Integer division may give 0 at low speeds; at least one byte a step keeps both playback
    // loops moving to their end.
    const size_t BytesPerFrame =
        std::max<size_t>(1, size_t(Baud) / BitsPerByte * PlaybackFrameCentiseconds / 100);
    // Sizes are sampled only after each step, so both passes must use the same BytesPerFrame to
    // meet the same heights.
    const QSize Size = TallestDrawing(Box, Name, File, BytesPerFrame);
    CheckSize(Size);
    GifAnimation Gif(Output, Size);
    std::unique_ptr<ArtPlayback> Play = ArtPlayback::Start(Box, Name, File);
    QImage Screen(Size, QImage::Format_RGB32);
    Screen.fill(Qt::black);
    // Blackens what lies below the current drawing, left there when it was taller: with Size 400
    // high and a drawing of 100, rows 100 to 399. The painter clips the excess, and ends with the
    // lambda, before Screen is read.
    auto Draw = [&](const QRect& Area) {
        QPainter Painter(&Screen);
        Painter.fillRect(QRect(0, Box.DrawingSize().height(), Size.width(), Size.height()),
                         Qt::black);
        if (!Area.isEmpty()) Painter.drawImage(Area.topLeft(), Box.DrawArea(Area));
    };
    Draw(QRect(QPoint(0, 0), Box.DrawingSize()));
    // Each frame is added before its step, so the first shows the art at its start. A step that
    // changes nothing still adds a frame, which keeps the timing.
    while (!Play->Finished()) {
        Gif.AddFrame(Screen, PlaybackFrameCentiseconds);
        const ArtPlayback::Change Changed = Play->StepTo(Play->Position() + BytesPerFrame);
        if (Changed.Any()) Draw(Box.CellsArea(Changed.FirstRow, Changed.LastRow, 1, Box.FWidth));
    }
    // The still picture, drawn whole: the end of the art may restore the frame before a clear.
    Draw(QRect(QPoint(0, 0), Box.DrawingSize()));
    Gif.AddFrame(Screen, HeldCentiseconds);
    Gif.Finish();
}

} // namespace

// A Baud of 0 or less gives the blink phases. Exceptions from either way of writing come back as
// the reason.
std::optional<std::string> RenderGif(const DrawingSetup& Setup, const std::string& Input,
                                     const std::string& Output, int Baud) {
    if (std::optional<std::string> NotArt = WhyNotArt(Input)) return NotArt;
    try {
        DrawingEngine Engine(Setup);
        TANSIPaintbox& Box = Engine.Fresh();
        if (Baud > 0) {
            WritePlayback(Box, Input, Output, Baud);
            return std::nullopt;
        }
        if (std::optional<std::string> Refused = LoadArtFile(Box, Input)) return Refused;
        WriteBlinkPhases(Box, Output);
    } catch (const std::exception& Error) {
        return Error.what();
    }
    return std::nullopt;
}

int RenderGifCommand(const RenderOptions& Options, const DrawingSetup& Setup) {
    const std::string& Input = Options.Inputs.front();
    const std::optional<std::string> Failure =
        RenderGif(Setup, Input, Options.GifFile, Options.Baud);
    if (!Failure) return 0;
    std::fprintf(stderr, "quillomarde-render: %s: %s\n", Input.c_str(), Failure->c_str());
    return 1;
}
