/*
 * Makes one thumbnail: MakeThumbnail() asks the cache first, otherwise draws by the kind the name
 * gives and stores the result. The drawing functions throw when they cannot load their source, and
 * MakeThumbnail() turns the exception into the Failure text its caller gets.
 */
#include "thumbnaildrawing.h"
#include "drawingengine.h"
#include "filekinds.h"
#include "picturefile.h"
#include "thumbnail.h"

#include <QPainter>

#include <sys/stat.h>

#include <exception>
#include <stdexcept>
#include <variant>

namespace {

// The file's modification time, into the source; false when it is not a regular file.
bool ReadModificationTime(ThumbnailSource& Source) {
    struct stat Info {};
    // stat() follows links, so a link to a regular file counts as one.
    if (::stat(Source.Name.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return false;
    Source.MTime = Info.st_mtime;
    return true;
}

QImage DrawArt(const ThumbnailSource& Source, int Size, DrawingEngine& Engine) {
    TANSIPaintbox& Box = Engine.Fresh();
    bool Loaded = false;
    if (Source.ReadBytes) {
        const std::vector<uint8_t> Bytes = Source.ReadBytes();
        Loaded = Box.LoadFromBytes(Source.Name, Bytes);
    } else {
        Loaded = Box.LoadFromFile(Source.Name);
    }
    if (Loaded) return ArtThumbnail(Box, Size);
    // The reader's own reason is preferred to the general one below; either ends up as Failure.
    if (const auto* Reader = std::get_if<ReaderRefused>(&Box.FRefusal))
        throw std::runtime_error(Reader->Reason);
    throw std::runtime_error("not a format the viewer shows");
}

QImage DrawPicture(const ThumbnailSource& Source, int Size) {
    if (!Source.ReadBytes) return PictureThumbnail(ReadPictureFile(Source.Name), Size);
    const std::vector<uint8_t> Bytes = Source.ReadBytes();
    const QByteArray Data(reinterpret_cast<const char*>(Bytes.data()), qsizetype(Bytes.size()));
    return PictureThumbnail(ReadPictureBytes(Source.Name, Data), Size);
}

} // namespace

MadeThumbnail MakeThumbnail(ThumbnailSource Source, ThumbnailSize Size,
                            const std::function<DrawingEngine&()>& Engine) {
    // The time is read before the drawing: if the file changes meanwhile, the stored entry carries
    // the older time and no longer matches. A source with ReadBytes keeps the MTime its caller
    // gave.
    if (!Source.ReadBytes && !ReadModificationTime(Source)) return {{}, "the file is gone", false};
    if (QImage Cached = FindCachedThumbnail(Source.Uri, Source.MTime, Size); !Cached.isNull())
        return {Cached, {}, false};
    // Drawn is true from here on, even if the drawing fails.
    MadeThumbnail Made{{}, {}, true};
    try {
        switch (FileListKind(Source.Name)) {
        // Engine() is called inside the try, so an exception from making the engine also becomes a
        // Failure.
        case FileKind::Art: Made.Image = DrawArt(Source, int(Size), Engine()); break;
        case FileKind::Picture: Made.Image = DrawPicture(Source, int(Size)); break;
        case FileKind::Nothing: throw std::runtime_error("not a kind the viewer shows");
        }
    } catch (const std::exception& Error) {
        Made.Failure = QString::fromLocal8Bit(Error.what());
        return Made;
    }
    // An empty image is never stored. A failed store is ignored, since the image itself is still
    // good to show.
    if (Made.Image.isNull())
        Made.Failure = "the drawing is empty";
    else
        StoreThumbnail(Made.Image, Source.Uri, Source.MTime, Size);
    return Made;
}

// With Edge 128, a thumbnail of 100 by 60 is drawn at x = 14, y = 68. One larger than Edge gets a
// negative offset and is cut, not scaled.
QImage SquareIcon(const QImage& Thumbnail, int Edge) {
    QImage Square(Edge, Edge, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    Square.fill(Qt::transparent);
    QPainter Painter(&Square);
    Painter.drawImage((Edge - Thumbnail.width()) / 2, Edge - Thumbnail.height(), Thumbnail);
    return Square;
}
