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
    if (!File.open(QIODevice::WriteOnly)) Fail();
    // A short write (a full disk) is a failure even where the device does not report one.
    if (File.write(Bytes) != Bytes.size()) Fail();
    if (!File.commit()) Fail();
}
