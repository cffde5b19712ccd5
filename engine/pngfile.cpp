/*
 * Feeds Qt pictures to the PNG encoder and turns its failures into exceptions. Whole bitmaps are
 * first converted to a 32-bit format and wrapped as rows, so they share the path of pictures drawn
 * on demand: the encoder asks for a band, the row source fills one reused bitmap, and the encoder
 * reads its pixels. Synced, renamed files go through QSaveFile; unsynced or in-place ones go to
 * the encoder's own file writer. Reasons for failure travel back as optional strings and are
 * thrown only by the outermost functions.
 */
#include "pngfile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// The picture's rows drawn a band at a time into one RGB32 (or ARGB32) bitmap.
class QtBands : public PngBands {
public:
    QtBands(PixelRows& Rows, bool Alpha) : Rows(Rows), Size(Rows.Size()) {
        // An empty size leaves Band null on purpose; Ready() therefore reports a null band as a
        // failed allocation only when the picture has pixels.
        if (Size.isEmpty()) return;
        Band = QImage(Size.width(), PngBandRows(Size.width(), Size.height()),
                      Alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    bool Ready() const { return Size.isEmpty() || !Band.isNull(); }
    int Width() const override { return Size.width(); }
    int Height() const override { return Size.height(); }
    const uint8_t* Draw(int Top, int Count) override {
        Rows.Draw(QRect(0, Top, Size.width(), Count), Band);
        // Taken after drawing, since writing to a QImage can detach it to new memory. The next
        // Draw overwrites these pixels.
        return Band.constBits();
    }
    ptrdiff_t Stride() const override { return Band.bytesPerLine(); }
    int BandRows() const override { return Band.height(); }

private:
    PixelRows& Rows;
    QSize Size;
    QImage Band;
};

// Rows of a bitmap held whole.
class ImageRows : public PixelRows {
public:
    explicit ImageRows(const QImage& Bitmap) : Bitmap(Bitmap) {}
    QSize Size() const override { return Bitmap.size(); }
    void Draw(const QRect& Area, QImage& Band) override {
        // Band rows count from 0 and bitmap rows from Area's top: with a top of 300, band row 5
        // receives bitmap row 305. Copying a whole band line needs both images to have the same
        // width and 32-bit pixels.
        for (int Y = 0; Y < Area.height(); ++Y)
            std::memcpy(Band.scanLine(Y), Bitmap.constScanLine(Area.top() + Y),
                        size_t(Band.bytesPerLine()));
    }

private:
    // Not a copy: the bitmap must outlive this object, which is why callers keep the converted
    // image in a named local.
    const QImage& Bitmap;
};

[[noreturn]] void Fail(const std::string& FileName, const std::string& Reason) {
    throw std::runtime_error("Cannot write \"" + FileName + "\": " + Reason);
}

[[noreturn]] void Fail(const QString& FileName, const std::string& Reason) {
    Fail(FileName.toStdString(), Reason);
}

QImage Rgb32(const QImage& Source) {
    return Source.format() == QImage::Format_RGB32 ? Source
                                                   : Source.convertToFormat(QImage::Format_RGB32);
}

// Why a picture of this size is not written, if it is not.
std::optional<std::string> SizeProblem(QSize Size) {
    if (Size.isEmpty()) return "there is no drawing to save";
    if (Size.width() > PngMaxSide() || Size.height() > PngMaxSide())
        return "the drawing is " + std::to_string(Size.width()) + " x " +
               std::to_string(Size.height()) + " pixels, and PNG files are at most " +
               std::to_string(PngMaxSide()) + " pixels a side";
    return std::nullopt;
}

// Writes the rows (RGB32, or ARGB32 to keep an alpha channel) to the device; the reason when it
// could not.
std::optional<std::string> Write(PixelRows& Rows, bool Alpha, QIODevice& Device,
                                 const std::vector<PngText>& Text) {
    QtBands Bands(Rows, Alpha);
    if (!Bands.Ready()) return "out of memory";
    const PngOutput Output = [&](const uint8_t* Data, size_t Count) -> std::optional<std::string> {
        // A short write (a full disk) is a failure even where the device does not report one.
        if (Device.write(reinterpret_cast<const char*>(Data), qint64(Count)) == qint64(Count))
            return std::nullopt;
        return Device.errorString().toStdString();
    };
    return EncodePng(Bands, Alpha, Text, Output);
}

} // namespace

void WritePng(const QImage& Source, const QString& FileName, FileSync Sync, Replacement How) {
    const QImage Bitmap = Rgb32(Source);
    ImageRows Rows(Bitmap);
    WritePng(Rows, FileName, Sync, How);
}

void WritePng(PixelRows& Rows, const QString& FileName, FileSync Sync, Replacement How) {
    // InPlace takes this route even when Sync is Synced.
    if (Sync == FileSync::Unsynced || How == Replacement::InPlace) {
        WritePngUnsynced(Rows, QFile::encodeName(FileName).toStdString(), How);
        return;
    }
    // Checked before the file is opened, so a refused size touches nothing on disk.
    if (const std::optional<std::string> Problem = SizeProblem(Rows.Size()))
        Fail(FileName, *Problem);
    QSaveFile File(FileName);
    // Unbuffered: every write's count is what reached the file (see Write).
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(FileName, File.errorString().toStdString());
    // The unfinished file is discarded with File.
    if (std::optional<std::string> Error = Write(Rows, false, File, {})) Fail(FileName, *Error);
    if (!File.commit()) Fail(FileName, File.errorString().toStdString());
}

void WritePngUnsynced(const QImage& Source, const std::string& FileName, Replacement How) {
    const QImage Bitmap = Rgb32(Source);
    ImageRows Rows(Bitmap);
    WritePngUnsynced(Rows, FileName, How);
}

void WritePngUnsynced(PixelRows& Rows, const std::string& FileName, Replacement How) {
    if (const std::optional<std::string> Problem = SizeProblem(Rows.Size()))
        Fail(FileName, *Problem);
    QtBands Bands(Rows, false);
    // Empty sizes were refused above, so only a failed allocation gets here.
    if (!Bands.Ready()) Fail(FileName, "out of memory");
    if (std::optional<std::string> Error = WritePngFile(Bands, FileName, How))
        Fail(FileName, *Error);
}

void WritePng(const QImage& Source, QIODevice& Device, const std::vector<PngText>& Text) {
    const QImage Bitmap = Source.convertToFormat(Source.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                          : QImage::Format_RGB32);
    ImageRows Rows(Bitmap);
    // Alpha is asked of the converted bitmap, so the band's format matches the rows copied into
    // it.
    if (std::optional<std::string> Error = Write(Rows, Bitmap.hasAlphaChannel(), Device, Text))
        throw std::runtime_error("Cannot write the PNG picture: " + *Error);
}
