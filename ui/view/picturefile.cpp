#include "picturefile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace {

// What the JPEG reader says about a file it could only decode in part ("premature end of data");
// it still returns a picture, which would show the missing part as grey. One message handler is
// installed for the program's life; each thread collects only what its own reading says.
class JpegComplaints {
public:
    JpegComplaints() {
        static std::once_flag Installed;
        std::call_once(Installed, [] { Previous = qInstallMessageHandler(Collect); });
        Active = this;
    }
    ~JpegComplaints() { Active = nullptr; }
    JpegComplaints(const JpegComplaints&) = delete;
    JpegComplaints& operator=(const JpegComplaints&) = delete;
    QString Complaint;

private:
    static void Collect(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
        const bool Jpeg = Context.category && QByteArray(Context.category).contains("jpeg");
        if (Active && Jpeg && Active->Complaint.isEmpty() &&
            (Text.contains("Corrupt") || Text.contains("Premature")))
            Active->Complaint = Text;
        if (Previous) Previous(Type, Context, Text);
    }
    static inline thread_local JpegComplaints* Active = nullptr;
    static inline QtMessageHandler Previous = nullptr;
};

// A BMP file states its own size; a shorter file lost its end (the reader would fill it black).
bool BmpIsShort(QIODevice& Device) {
    const QByteArray Header = Device.peek(6);
    if (Header.size() < 6 || !Header.startsWith("BM")) return false;
    const auto* Bytes = reinterpret_cast<const uchar*>(Header.constData());
    const quint32 Declared = quint32(Bytes[2]) | quint32(Bytes[3]) << 8 | quint32(Bytes[4]) << 16 |
                             quint32(Bytes[5]) << 24;
    return Declared > quint64(Device.size());
}

[[noreturn]] void Fail(const std::string& FileName, const QString& Reason) {
    throw std::runtime_error("Cannot read the picture \"" + FileName +
                             "\": " + Reason.toStdString());
}

QImage ReadPicture(QIODevice& Device, const std::string& FileName) {
    if (BmpIsShort(Device)) Fail(FileName, "the file is cut short");
    QImageReader Reader(&Device);
    // The reader is chosen by the file's extension; where no reader knows the extension (.jpe,
    // .jfif), by the file's content.
    const QString Shown = QString::fromLocal8Bit(FileName.data(), qsizetype(FileName.size()));
    const QByteArray Suffix = QFileInfo(Shown).suffix().toLower().toLatin1();
    if (QImageReader::supportedImageFormats().contains(Suffix)) {
        Reader.setFormat(Suffix);
        Reader.setDecideFormatFromContent(false);
    }
    const QSize Declared = Reader.size();
    const qint64 Limit = qint64(QImageReader::allocationLimit()) << 20;
    if (Declared.isValid() && Limit > 0 && qint64(Declared.width()) * Declared.height() * 4 > Limit)
        Fail(FileName, QString("it is too large: %1 x %2 pixels would take more than the %3 MB a "
                               "picture may use")
                           .arg(Declared.width())
                           .arg(Declared.height())
                           .arg(QImageReader::allocationLimit()));
    JpegComplaints Complaints;
    const QImage Read = Reader.read();
    if (Read.isNull()) Fail(FileName, Reader.errorString());
    if (!Complaints.Complaint.isEmpty()) Fail(FileName, Complaints.Complaint);
    return Read;
}

} // namespace

QImage ReadPictureFile(const std::string& FileName) {
    // Opened by its bytes, so that any name the system gives can be read.
    const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Fd < 0) Fail(FileName, QString::fromLocal8Bit(std::strerror(errno)));
    QFile File;
    if (!File.open(Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(Fd);
        Fail(FileName, File.errorString());
    }
    return ReadPicture(File, FileName);
}

QImage ReadPictureBytes(const std::string& Name, const QByteArray& Bytes) {
    QBuffer Buffer;
    Buffer.setData(Bytes);
    Buffer.open(QIODevice::ReadOnly);
    return ReadPicture(Buffer, Name);
}
