// One thumbnail, from the shared cache when it holds a current one, otherwise drawn (art as the
// renderer's --thumbnail draws it, pictures by their reader) and stored there. Runs on the
// thumbnail workers, never on the GUI thread.
#pragma once

#include "thumbnailcache.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class DrawingEngine;

// What a thumbnail is drawn from: a file on disk, or bytes that ReadBytes gives (an entry of a
// pack). Copied to the workers: everything in it must be safe to use on another thread.
struct ThumbnailSource {
    QByteArray Uri;   // the cache's key (file:///…)
    qint64 MTime = 0; // seconds; for a file on disk the worker reads it from the file itself
    std::string Name; // the file's path, or the entry's name: its extension gives the kind
    std::function<std::vector<uint8_t>()> ReadBytes; // empty: Name is read from disk
};

struct MadeThumbnail {
    QImage Image;       // null when it cannot be drawn
    QString Failure;    // why not
    bool Drawn = false; // drawn now rather than found in the cache
};

// The thumbnail at the bottom centre of a transparent Edge × Edge square: a grid of them keeps its
// pictures on one line above their names, whatever their shapes.
QImage SquareIcon(const QImage& Thumbnail, int Edge);

// Engine gives the worker's engine, made on first use; it is asked only for art.
MadeThumbnail MakeThumbnail(ThumbnailSource Source, ThumbnailSize Size,
                            const std::function<DrawingEngine&()>& Engine);
