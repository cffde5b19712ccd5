/*
 * Tries the bytes as UTF-8, falls back to Latin-1 when that fails, and returns the two flags
 * EncodeUnconverted needs to write the text back.
 */
#include "textlines.h"

#include <QStringDecoder>

UnconvertedText DecodeUnconverted(const QByteArray& Bytes) {
    UnconvertedText Result;
    // Stateless makes a sequence cut off at the end count as an error too.
    QStringDecoder Utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString Text = Utf8.decode(Bytes);
    if (Utf8.hasError()) {
        Text = QString::fromLatin1(Bytes);
        Result.Latin1 = true;
    }
    // The pair goes first, or "a\r\nb" would gain an empty line.
    Text.replace("\r\n", "\n").replace('\r', '\n');
    Result.FinalLineEnd = Text.isEmpty() || Text.endsWith('\n');
    if (!Text.isEmpty() && Result.FinalLineEnd) Text.chop(1);
    Result.Text = Text;
    return Result;
}

QByteArray EncodeUnconverted(const QString& Text, bool Latin1, bool FinalLineEnd) {
    QByteArray Bytes = Latin1 ? Text.toLatin1() : Text.toUtf8();
    if (FinalLineEnd && !Bytes.isEmpty()) Bytes.append('\n');
    return Bytes;
}
