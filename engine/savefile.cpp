#include "savefile.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

void WriteWholeFile(const std::string& FileName, const QByteArray& Bytes) {
    QSaveFile File(QFile::decodeName(QByteArray::fromStdString(FileName)));
    auto Fail = [&] {
        const std::string Reason = File.errorString().toStdString();
        File.cancelWriting();
        throw std::runtime_error("Cannot write \"" + FileName + "\": " + Reason);
    };
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail();
    // Unbuffered, so that write() reports what reached the file: a buffered write counts bytes into
    // the buffer, and commit() then succeeds after a flush that stopped short on a full disk.
    // A short write is a failure even where the device reports none.
    if (File.write(Bytes) != Bytes.size()) Fail();
    if (!File.commit()) Fail();
}
