// Bitmaps the engine draws on: allocated within the memory budget, at the engine's resolution.
#include "bitmap.h"
#include "pixelstore.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

// Bitmaps may take at most half of the machine's memory: a larger one would have the system
// swap or end processes long before it is drawn.
int64_t BitmapMemoryBudget() {
    static const int64_t Budget = int64_t(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE) / 2;
    return Budget;
}

QImage NewBitmap(int Width, int Height) {
    const int64_t Bytes = int64_t(Width) * Height * int64_t(sizeof(QRgb));
    QImage Image;
    if (Bytes <= BitmapMemoryBudget()) Image = AllocateBitmap(Width, Height);
    if (Image.isNull()) {
        throw std::runtime_error("The drawing is too large: " + std::to_string(Width) + " x " +
                                 std::to_string(Height) + " pixels cannot be allocated.");
    }
    Image.setDotsPerMeterX(DotsPerMeter);
    Image.setDotsPerMeterY(DotsPerMeter);
    return Image;
}

const QPaintDevice& MeasuringDevice() {
    static const QImage Device = NewBitmap(1, 1);
    return Device;
}
