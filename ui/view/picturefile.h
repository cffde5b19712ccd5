// Reading ordinary pictures (PNG, JPEG, BMP, GIF, …) for the view and the thumbnails: the reader
// chosen by the name's extension, the size checked against the reader's allocation limit before
// decoding, and a picture that decodes only in part refused rather than shown with a grey end.
// Safe to use on any thread.
#pragma once

#include <QByteArray>
#include <QImage>

#include <string>

// Throws std::runtime_error naming the file and the reason when it cannot be read.
QImage ReadPictureFile(const std::string& FileName);
// The same for a picture in memory, such as a pack's entry; Name gives the extension.
QImage ReadPictureBytes(const std::string& Name, const QByteArray& Bytes);
