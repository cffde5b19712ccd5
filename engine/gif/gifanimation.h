// Writing an animated GIF frame by frame. Each frame after the first writes only the rectangle that
// changed and stays in place under the next (disposal "do not dispose"); a frame the same as the
// one before lengthens that one instead. Each frame has its own colour map: exact up to 256
// colours, the nearest of 256 chosen colours beyond. The animation loops forever.
#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <string>

// An animated GIF written frame by frame: each frame a picture of the art shown for a time.
class GifAnimation {
public:
    // Starts writing Path: a logical screen of Size pixels that loops forever. Throws
    // std::runtime_error naming the file when it cannot be written or Size is beyond GIF's 65 535
    // pixels a side (or empty).
    GifAnimation(const std::string& Path, QSize Size);
    // The next frame (any QImage, converted to RGB32 as needed), shown for Centiseconds (>= 1;
    // less throws std::invalid_argument).
    // An image smaller than the screen sits at the top left over black; a larger one is cut.
    // Throws std::runtime_error naming the file when the file cannot be written, after which
    // nothing more can be added and nothing is left at Path.
    void AddFrame(const QImage& Frame, int Centiseconds);
    // Writes the end of the file and puts it in place at Path; throws std::runtime_error naming
    // the file on failure (or when no frame was added). Without it (an exception on the way), no
    // partial file is left at Path and a file that was there is kept.
    void Finish();
    ~GifAnimation();

    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

private:
    struct Writer;
    std::unique_ptr<Writer> W;
};
