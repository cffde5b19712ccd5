// The text of an art file as the dialog edits it: code page 437 bytes shown as their characters,
// split at the file's own line ends, which are kept so that what the user did not change is written
// back byte for byte (line ends, the end-of-file mark and the SAUCE record behind it included).
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

struct ArtText {
    QString Text;                     // the lines, joined by line feeds
    std::vector<QByteArray> LineEnds; // the line end after each line: "\r\n", "\n" or "\r"
};

// Lines end at a line feed, a carriage return, or both in that order; every other byte (the
// end-of-file mark included) is text, converted from code page 437.
ArtText DecodeArtText(const QByteArray& Bytes);

// Text's lines in code page 437, each followed by the line end it had when read (a line added since
// gets the file's first line end). Throws std::runtime_error naming a character that code page 437
// cannot hold.
QByteArray EncodeArtText(const QString& Text, const std::vector<QByteArray>& LineEnds);
