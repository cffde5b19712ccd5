// Thumbnails made off the GUI thread: a pool of workers (as many as the machine has cores), each
// with an engine of its own, takes the requests in the order given and hands each result to the
// GUI thread. A new batch of requests replaces the old one: what was not started is dropped, and
// results of the old batch still on their way are not delivered.
#pragma once

#include "drawingengine.h"
#include "thumbnaildrawing.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <vector>

struct ThumbnailRequest {
    QByteArray Key; // the caller's name for it, handed back with the result
    ThumbnailSource Source;
};

struct ThumbnailResult {
    QByteArray Key;
    QImage Image;    // as SquareIcon gives it; null when it cannot be drawn
    QString Failure; // why not
};

class Thumbnailer {
public:
    using Delivery = std::function<void(const ThumbnailResult&)>;

    // Results go to Deliver on the thread that makes the thumbnailer, in the order they are done,
    // and never after it is gone.
    explicit Thumbnailer(Delivery Deliver, ThumbnailSize Size = ThumbnailSize::Normal);
    // Drops what is waiting and waits for the thumbnails being made.
    ~Thumbnailer();
    Thumbnailer(const Thumbnailer&) = delete;
    Thumbnailer& operator=(const Thumbnailer&) = delete;

    // How art is drawn from now on: the settings' font, size and palette.
    void SetDrawing(const DrawingSetup& Setup);
    // Replaces every earlier request; called from the receiver's thread.
    void Request(std::vector<ThumbnailRequest> Requests);
    void Cancel();

    ThumbnailSize Size() const { return Edge; }
    // Thumbnails drawn rather than found in the cache, since the thumbnailer was made; each is
    // counted once its result is on its way.
    int DrawnCount() const;
    // A context for connections that must end with the thumbnailer.
    QObject* Context() { return &Landing; }

private:
    struct Shared;
    void Work();

    ThumbnailSize Edge;
    QObject Landing; // where results are delivered
    std::shared_ptr<Shared> State;
    QThreadPool Pool;
};
