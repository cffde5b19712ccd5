// The full and half blocks drawn as whole-pixel rectangles of the glyph's box rather than from the
// font's outline: at sizes where the outline does not cover whole pixels, it would leave a faint
// line along an edge of every block, and blocks of one colour that should merge into one area
// would show a grid. The full block fills the box; the halves divide it where the font's own
// halves do, rounded to a whole pixel (the console font's upper half is 7 of its 16 rows), the
// same line in every cell of a drawing.
#pragma once

#include <QChar>
#include <QFont>
#include <QRect>

#include <optional>

// The part of Box (a glyph's box in Font) that Glyph fills, when Glyph is the full block or one
// of the four half blocks; nothing for any other glyph.
std::optional<QRect> BlockArea(const QFont& Font, QChar Glyph, const QRect& Box);
