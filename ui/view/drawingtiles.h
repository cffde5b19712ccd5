// The view's pixels of a drawing on demand: drawn tile by tile as they come into sight, and kept
// while they may be seen again, a few screens' worth at most. Any new drawing drops them all.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <unordered_map>

class QPainter;
class TANSIPaintbox;

class DrawingTiles {
public:
    // Paints Area of the engine's drawing at its own place.
    void Paint(QPainter& Canvas, const QRect& Area, TANSIPaintbox& Box);
    // The tiles that hold any pixel of Area are drawn again when next painted.
    void Invalidate(const QRect& Area);
    size_t Count() const { return Tiles.size(); }

    static constexpr int TileWidth = 512;
    static constexpr int TileHeight = 256;

private:
    struct Tile {
        QImage Pixels;
        uint64_t LastUse = 0;
    };
    const QImage& TileAt(int Column, int Row, TANSIPaintbox& Box);
    void KeepAtMost(size_t Count);

    std::unordered_map<uint64_t, Tile> Tiles; // by column << 32 | row
    uint64_t Serial = 0;                      // of the drawing the tiles show
    uint64_t Clock = 0;
};
