#include "thumbnailcache.h"
#include "pngfile.h"
#include "version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryFile>
#include <QUrl>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr const char* UriKey = "Thumb::URI";
constexpr const char* MTimeKey = "Thumb::MTime";

QString SizeFolder(ThumbnailSize Size) {
    return ThumbnailCacheFolder() + (Size == ThumbnailSize::Large ? "/large" : "/normal");
}

// Makes the folder and the thumbnail folders down to it, each for the user only; the folders above
// the cache (~/.cache) are made as any other program makes them.
bool MakeFolder(const QString& Folder) {
    const QString Top = ThumbnailCacheFolder();
    if (!QDir().mkpath(QFileInfo(Top).path())) return false;
    for (const QString& Made : {Top, Folder}) {
        const QByteArray Name = QFile::encodeName(Made);
        if (::mkdir(Name.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

} // namespace

QString ThumbnailCacheFolder() {
    const QString Cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString Base = QDir::isAbsolutePath(Cache) ? Cache : QDir::homePath() + "/.cache";
    return Base + "/thumbnails";
}

QString CachedThumbnailName(const QByteArray& Uri, ThumbnailSize Size) {
    const QByteArray Md5 = QCryptographicHash::hash(Uri, QCryptographicHash::Md5).toHex();
    return SizeFolder(Size) + "/" + QString::fromLatin1(Md5) + ".png";
}

QByteArray FileUri(const std::string& AbsolutePath) {
    const QByteArray Bytes = QByteArray::fromStdString(AbsolutePath);
    const QString Name = QString::fromUtf8(Bytes); // the system's encoding of names
    if (Name.toUtf8() == Bytes) return QUrl::fromLocalFile(Name).toEncoded();
    return "file://" + Bytes.toPercentEncoding("/!$&'()*+,;=:@");
}

QImage FindCachedThumbnail(const QByteArray& Uri, qint64 MTime, ThumbnailSize Size) {
    QImageReader Reader(CachedThumbnailName(Uri, Size), "png");
    // Another program's entry may be of any size; one above the folder's size is not a thumbnail.
    const QSize Declared = Reader.size();
    if (!Declared.isValid() || Declared.width() > int(Size) || Declared.height() > int(Size))
        return {};
    // The reader's own text lookup cuts keys at their first colon: the picture's is exact.
    QImage Entry = Reader.read();
    bool Number = false;
    const qint64 Modified = Entry.text(MTimeKey).toLongLong(&Number);
    if (Entry.text(UriKey) != QString::fromLatin1(Uri) || !Number || Modified != MTime) return {};
    return Entry;
}

bool StoreThumbnail(const QImage& Thumbnail, const QByteArray& Uri, qint64 MTime,
                    ThumbnailSize Size) {
    const QString Name = CachedThumbnailName(Uri, Size);
    if (Thumbnail.isNull() || !MakeFolder(SizeFolder(Size))) return false;
    QTemporaryFile File(Name + ".XXXXXX"); // made for the user only
    if (!File.open()) return false;
    try {
        WritePng(Thumbnail, File,
                 {{UriKey, Uri.toStdString()},
                  {MTimeKey, std::to_string(MTime)},
                  {"Software", "Quillomarde " QUILLOMARDE_VERSION}});
    } catch (const std::exception&) {
        return false;
    }
    if (!File.flush()) return false;
    const bool Renamed = std::rename(QFile::encodeName(File.fileName()).constData(),
                                     QFile::encodeName(Name).constData()) == 0;
    File.setAutoRemove(!Renamed);
    return Renamed;
}
