// The desktop's shared thumbnail cache (the freedesktop thumbnail standard): one PNG per file,
// named by the MD5 of the file's URI, in $XDG_CACHE_HOME/thumbnails/normal (128 pixels) or large
// (256 pixels), carrying the URI and the file's modification time. File managers read what the
// viewer writes there and the viewer reads what they write; an entry counts only while both still
// match. Safe to use on any thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <string>

enum class ThumbnailSize { Normal = 128, Large = 256 };

// $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails where that is unset or not absolute.
QString ThumbnailCacheFolder();
// Where the thumbnail of the file at Uri is kept: <folder>/normal/<md5 of Uri>.png.
QString CachedThumbnailName(const QByteArray& Uri, ThumbnailSize Size);

// The URI the desktop knows a file by: file:// and the absolute path, percent-encoded. A name that
// is not valid text is encoded byte by byte.
QByteArray FileUri(const std::string& AbsolutePath);

// The cached thumbnail of the file at Uri modified at MTime (seconds); null when there is none,
// when it belongs to another URI or time, or when it cannot be read.
QImage FindCachedThumbnail(const QByteArray& Uri, qint64 MTime, ThumbnailSize Size);
// Stores the thumbnail, whole or not at all (a temporary file renamed into place), readable by the
// user only. False when it could not; nothing is reported.
bool StoreThumbnail(const QImage& Thumbnail, const QByteArray& Uri, qint64 MTime,
                    ThumbnailSize Size);
