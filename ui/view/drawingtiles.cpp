/*
 * Paints part of a drawing from cached images of 512 × 256 pixels. Paint empties the cache when
 * the box's serial has changed, gets each tile under the wanted area from TileAt, which draws the
 * missing ones, and then has KeepAtMost trim the rest. Clock goes up once for each paint that has
 * something to show, and a tile's LastUse records the paint that last used it.
 */
#include "drawingtiles.h"
#include "tansiscreenpaintbox.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr size_t KeptTiles = 96; // 48 MiB: a 1 920 × 1 080 view needs 30 at most

} // namespace

void DrawingTiles::Paint(QPainter& Canvas, const QRect& Wanted, TANSIPaintbox& Box) {
    if (Box.DrawingSerial() != Serial) {
        Tiles.clear();
        Serial = Box.DrawingSerial();
    }
    const QRect Area = Wanted & QRect(QPoint(0, 0), Box.DrawingSize());
    if (Area.isEmpty()) return;
    ++Clock;
    // QRect's right() and bottom() are the last pixels inside, so the last tile is included
    // without rounding up: x from 500 to 1100 gives columns 0 to 2.
    const int FirstColumn = Area.left() / TileWidth, LastColumn = Area.right() / TileWidth;
    const int FirstRow = Area.top() / TileHeight, LastRow = Area.bottom() / TileHeight;
    for (int Row = FirstRow; Row <= LastRow; ++Row) {
        for (int Column = FirstColumn; Column <= LastColumn; ++Column) {
            const QPoint Origin(Column * TileWidth, Row * TileHeight);
            const QRect Part = Area & QRect(Origin, QSize(TileWidth, TileHeight));
            Canvas.drawImage(Part.topLeft(), TileAt(Column, Row, Box), Part.translated(-Origin));
        }
    }
    const size_t InSight = size_t(LastColumn - FirstColumn + 1) * size_t(LastRow - FirstRow + 1);
    // Trimming waits until the loops are done, and the limit grows with the view: 60 tiles in
    // sight allow 120.
    KeepAtMost(std::max(KeptTiles, 2 * InSight));
}

const QImage& DrawingTiles::TileAt(int Column, int Row, TANSIPaintbox& Box) {
    // A new key gets an empty Tile, whose null image marks it as still to be drawn.
    Tile& T = Tiles[uint64_t(uint32_t(Column)) << 32 | uint32_t(Row)];
    if (T.Pixels.isNull())
        T.Pixels = Box.DrawArea(QRect(Column * TileWidth, Row * TileHeight, TileWidth, TileHeight));
    T.LastUse = Clock;
    return T.Pixels;
}

void DrawingTiles::Invalidate(const QRect& Area) {
    if (Area.isEmpty()) return;
    std::erase_if(Tiles, [&Area](const auto& Entry) {
        const int Column = int(Entry.first >> 32), Row = int(uint32_t(Entry.first));
        return QRect(Column * TileWidth, Row * TileHeight, TileWidth, TileHeight).intersects(Area);
    });
}

// The tiles used longest ago go first; those of the paint just done stay.
void DrawingTiles::KeepAtMost(size_t Count) {
    if (Tiles.size() <= Count) return;
    std::vector<std::pair<uint64_t, uint64_t>> ByAge; // last use, key
    for (const auto& [Key, T] : Tiles)
        ByAge.emplace_back(T.LastUse, Key);
    std::sort(ByAge.begin(), ByAge.end());
    // Oldest first: with 100 tiles and a Count of 96, at most four go. The early return above
    // keeps the subtraction from wrapping.
    for (size_t I = 0; I < ByAge.size() - Count && ByAge[I].first < Clock; ++I)
        Tiles.erase(ByAge[I].second);
}
