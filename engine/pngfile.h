// Writing a bitmap as a PNG file: every pixel exactly, in the smallest colour type that holds the
// bitmap's colours (4-bit or 8-bit palette, or 24-bit RGB), streamed row by row so that no second
// copy of a large bitmap is made (the encoding is pngencoder's). The file is replaced only when it
// was written whole.
#pragma once

#include "pngencoder.h"

#include <QImage>
#include <QString>

#include <string>
#include <vector>

class QIODevice;

// Whether a file written is synced to the disk before it takes the old one's place: a user's own
// file is; a picture the renderer can draw again is not, as waiting for the disk would cost more
// than drawing it.
enum class FileSync { Synced, Unsynced };

// Throws std::runtime_error naming the file and the reason when it cannot be written.
// Replacement::InPlace writes into the file itself, not synced, once the picture is encoded whole
// (a thumbnailer's output: see FileReplacement).
void WritePng(const QImage& Bitmap, const QString& FileName, FileSync Sync = FileSync::Synced,
              Replacement How = Replacement::Renamed);

// A picture given a band of rows at a time, for drawings too large to hold whole.
class PixelRows {
public:
    virtual ~PixelRows() = default;
    virtual QSize Size() const = 0;
    // The pixels of Area, whole rows, into the top of Band (RGB32, as wide as the picture).
    virtual void Draw(const QRect& Area, QImage& Band) = 0;
};

// The same file as the whole bitmap gives, written band by band: the colours are gathered in one
// pass and the rows written in a second.
void WritePng(PixelRows& Rows, const QString& FileName, FileSync Sync = FileSync::Synced,
              Replacement How = Replacement::Renamed);

// The same, not synced, to the file FileName's bytes name as they are (the renderer's outputs,
// whose names are the user's and need not be UTF-8).
void WritePngUnsynced(const QImage& Bitmap, const std::string& FileName,
                      Replacement How = Replacement::Renamed);
void WritePngUnsynced(PixelRows& Rows, const std::string& FileName,
                      Replacement How = Replacement::Renamed);

// Writes the bitmap to an open device with the text chunks before the pixels; an alpha channel is
// kept. Throws std::runtime_error with the reason when it cannot be written.
void WritePng(const QImage& Bitmap, QIODevice& Device, const std::vector<PngText>& Text);
