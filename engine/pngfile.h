// Writing a bitmap as a PNG file: every pixel exactly, in the smallest colour type that holds the
// bitmap's colours (4-bit or 8-bit palette, or 24-bit RGB), streamed row by row so that no second
// copy of a large bitmap is made. The file is replaced only when it was written whole.
#pragma once

#include <QImage>
#include <QString>

// Throws std::runtime_error naming the file and the reason when it cannot be written.
void WritePng(const QImage& Bitmap, const QString& FileName);
