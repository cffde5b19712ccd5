// Blinking cells: where the drawing holds cells that blink (whether they do is ArtScreen's).
#include "tansiscreenpaintbox.h"

std::vector<QRect> TANSIPaintbox::BlinkingAreas() {
    std::vector<QRect> Areas;
    if (!Blinks()) return Areas;
    for (int Row = 1; Row <= FLastRow; ++Row) {
        const RecMessageLine& Line = FImage[size_t(Row)];
        int First = 0, Last = 0;
        for (int Column = 1; Column <= FWidth; ++Column) {
            if (!(Line[Column].Attr & 0x80)) continue;
            if (First == 0) First = Column;
            Last = Column;
        }
        if (First == 0) continue;
        const QRect Area = CellsArea(Row, Row, First, Last);
        // Rows that blink alike, one under the other, make one area.
        if (!Areas.empty() && Areas.back().left() == Area.left() &&
            Areas.back().right() == Area.right() && Areas.back().bottom() + 1 >= Area.top())
            Areas.back() |= Area;
        else
            Areas.push_back(Area);
    }
    return Areas;
}
