#include "pixelstore.h"

#include <sys/mman.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr size_t LargeBitmapBytes = size_t(8) << 20; // smaller bitmaps come from the heap
constexpr size_t HugePage = size_t(2) << 20;
constexpr size_t MaxSpares = 4;

struct Mapping {
    void* Address;
    size_t Bytes;
};

class SpareMappings {
public:
    // A kept mapping of at least Bytes and not much more, or a new one.
    Mapping Take(size_t Bytes) {
        {
            std::lock_guard Lock(Mutex);
            auto Best = Spares.end();
            for (auto It = Spares.begin(); It != Spares.end(); ++It)
                if (It->Bytes >= Bytes && It->Bytes <= 2 * Bytes &&
                    (Best == Spares.end() || It->Bytes < Best->Bytes))
                    Best = It;
            if (Best != Spares.end()) {
                const Mapping Found = *Best;
                Spares.erase(Best);
                return Found;
            }
        }
        const size_t Rounded = (Bytes + HugePage - 1) / HugePage * HugePage;
        void* Address =
            ::mmap(nullptr, Rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (Address == MAP_FAILED) return Mapping{nullptr, 0};
        ::madvise(Address, Rounded, MADV_HUGEPAGE);
        return Mapping{Address, Rounded};
    }

    void Give(Mapping M) {
        std::lock_guard Lock(Mutex);
        Spares.push_back(M);
        if (Spares.size() > MaxSpares) {
            ::munmap(Spares.front().Address, Spares.front().Bytes);
            Spares.erase(Spares.begin());
        }
    }

    void ReleaseAll() {
        std::lock_guard Lock(Mutex);
        for (const Mapping& M : Spares)
            ::munmap(M.Address, M.Bytes);
        Spares.clear();
    }

private:
    std::mutex Mutex;
    std::vector<Mapping> Spares;
};

SpareMappings& Store() {
    static SpareMappings* Instance = new SpareMappings; // lives until the process ends
    return *Instance;
}

// Called when the last image sharing the mapping goes: the mapping is kept for the next drawing.
void ReturnMapping(void* Info) {
    auto* M = static_cast<Mapping*>(Info);
    Store().Give(*M);
    delete M;
}

} // namespace

QImage AllocateBitmap(int Width, int Height) {
    const size_t Stride = size_t(Width) * sizeof(QRgb);
    const size_t Bytes = Stride * size_t(Height);
    if (Bytes < LargeBitmapBytes) return QImage(Width, Height, QImage::Format_RGB32);
    auto* M = new Mapping(Store().Take(Bytes));
    if (!M->Address) {
        delete M;
        return QImage();
    }
    QImage Image(static_cast<uchar*>(M->Address), Width, Height, qsizetype(Stride),
                 QImage::Format_RGB32, ReturnMapping, M);
    if (Image.isNull()) ReturnMapping(M);
    return Image;
}

void ReleaseSpareBitmapMemory() {
    Store().ReleaseAll();
}
