/*
 * Turns an art file's bytes into editable text and back. DecodeArtText takes the line ends out
 * into a list and leaves a line feed for each; EncodeArtText puts them back by counting line
 * feeds, so it needs the list decoded from the same file.
 */
#include "arttext.h"
#include "cp437.h"

#include <stdexcept>

ArtText DecodeArtText(const QByteArray& Bytes) {
    ArtText Result;
    Result.Text.reserve(Bytes.size());
    for (qsizetype I = 0; I < Bytes.size(); ++I) {
        const char Byte = Bytes[I];
        if (Byte == '\r' || Byte == '\n') {
            // "a\r\nb\rc" becomes "a\nb\nc" with the line ends "\r\n" and "\r".
            const bool CrLf = Byte == '\r' && I + 1 < Bytes.size() && Bytes[I + 1] == '\n';
            Result.LineEnds.push_back(CrLf ? QByteArray("\r\n") : QByteArray(1, Byte));
            Result.Text += '\n';
            if (CrLf) ++I;
        } else {
            Result.Text += QChar(Cp437ToUnicode[uint8_t(Byte)]);
        }
    }
    return Result;
}

QByteArray EncodeArtText(const QString& Text, const std::vector<QByteArray>& LineEnds) {
    const QByteArray NewLineEnd = LineEnds.empty() ? QByteArray("\r\n") : LineEnds.front();
    QByteArray Bytes;
    Bytes.reserve(Text.size());
    size_t Line = 0;
    for (const QChar C : Text) {
        if (C == '\n') {
            // Matched by position: with the ends "\n" and "\r\n", a third line feed is written as
            // "\n".
            Bytes += Line < LineEnds.size() ? LineEnds[Line] : NewLineEnd;
            ++Line;
            continue;
        }
        const std::optional<uint8_t> Byte = UnicodeToCp437(C.unicode());
        if (!Byte)
            throw std::runtime_error("The text was not saved: the character \"" +
                                     QString(C).toStdString() +
                                     "\" has no place in the art file's code page (437).");
        Bytes += char(*Byte);
    }
    return Bytes;
}
