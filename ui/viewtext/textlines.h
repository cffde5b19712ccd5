// Text files put into the dialog unconverted: their bytes as the toolkit's text (UTF-8, or byte for
// byte where they are not UTF-8), split at their line ends, and written back the same way.
#pragma once

#include <QByteArray>
#include <QString>

struct UnconvertedText {
    QString Text;             // the lines, joined by line feeds
    bool Latin1 = false;      // the bytes were not UTF-8: one character per byte
    bool FinalLineEnd = true; // the file ended with a line end (or was empty)
};

// Lines end at a line feed, a carriage return, or both in that order.
UnconvertedText DecodeUnconverted(const QByteArray& Bytes);
// The lines separated by line feeds, in the encoding they were read in.
QByteArray EncodeUnconverted(const QString& Text, bool Latin1, bool FinalLineEnd);
