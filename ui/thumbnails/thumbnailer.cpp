#include "thumbnailer.h"

#include <QMetaObject>

#include <atomic>
#include <deque>
#include <mutex>

// What the workers and the deliveries on their way share with the thumbnailer.
struct Thumbnailer::Shared {
    QObject* Receiver = nullptr;
    Delivery Deliver;
    std::mutex Lock; // guards the rest but the counters
    std::deque<ThumbnailRequest> Waiting;
    DrawingSetup Drawing;
    int Workers = 0;                    // running
    std::atomic<quint64> Generation{0}; // of the current batch
    std::atomic<int> Drawn{0};
};

Thumbnailer::Thumbnailer(Delivery Deliver, ThumbnailSize Size)
    : Edge(Size), State(std::make_shared<Shared>()) {
    State->Receiver = &Landing;
    State->Deliver = std::move(Deliver);
    Pool.setMaxThreadCount(QThread::idealThreadCount());
}

Thumbnailer::~Thumbnailer() {
    Cancel();
    Pool.waitForDone();
}

void Thumbnailer::SetDrawing(const DrawingSetup& Setup) {
    std::lock_guard Guard(State->Lock);
    State->Drawing = Setup;
}

void Thumbnailer::Cancel() {
    std::lock_guard Guard(State->Lock);
    State->Waiting.clear();
    ++State->Generation;
}

void Thumbnailer::Request(std::vector<ThumbnailRequest> Requests) {
    std::lock_guard Guard(State->Lock);
    State->Waiting.clear();
    ++State->Generation;
    for (ThumbnailRequest& R : Requests)
        State->Waiting.push_back(std::move(R));
    const int Wanted = std::min<int>(Pool.maxThreadCount(), int(State->Waiting.size()));
    for (; State->Workers < Wanted; ++State->Workers)
        Pool.start([this] { Work(); });
}

int Thumbnailer::DrawnCount() const {
    return State->Drawn;
}

// One worker: takes requests until none is left. Its engine is made when the first art needs it,
// and made again when the drawing settings change.
void Thumbnailer::Work() {
    std::unique_ptr<DrawingEngine> Engine;
    DrawingSetup EngineSetup;
    for (;;) {
        std::unique_lock Guard(State->Lock);
        if (State->Waiting.empty()) {
            --State->Workers;
            return;
        }
        ThumbnailRequest Next = std::move(State->Waiting.front());
        State->Waiting.pop_front();
        const quint64 Generation = State->Generation;
        const DrawingSetup Drawing = State->Drawing;
        Guard.unlock();

        const MadeThumbnail Made =
            MakeThumbnail(std::move(Next.Source), Edge, [&]() -> DrawingEngine& {
                if (!Engine || !(EngineSetup == Drawing)) {
                    Engine = std::make_unique<DrawingEngine>(Drawing);
                    EngineSetup = Drawing;
                }
                return *Engine;
            });
        const QImage Icon = Made.Image.isNull() ? QImage() : SquareIcon(Made.Image, int(Edge));
        ThumbnailResult Result{std::move(Next.Key), Icon, Made.Failure};
        // Checked again where it lands: a new batch may have been asked for in between.
        QMetaObject::invokeMethod(
            State->Receiver,
            [State = State, Generation, Result = std::move(Result)] {
                if (Generation == State->Generation) State->Deliver(Result);
            },
            Qt::QueuedConnection);
        if (Made.Drawn) ++State->Drawn; // counted once on its way
    }
}
