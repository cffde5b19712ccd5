// The canvas's text output, shared by direct drawing and the glyph cache so that both give the
// same pixels.
#pragma once

#include <QColor>
#include <QPainter>

#include <cstdint>

// The character a cell byte is drawn as: bytes below 0x80 unchanged (control bytes included, whose
// symbols the console font holds at their own code points) but byte 9, drawn as its symbol ○; the
// rest by code page 437.
QChar GlyphFor(uint8_t Byte);

// The size of a glyph's box: its advance by the font's height.
QSize TextBox(const QFontMetrics& Metrics, QChar Glyph);

// Fills the glyph's box, top-left at Origin, with BrushColor, then draws the glyph in FontColor
// clipped to that box (antialiased ink of a scaled font would otherwise spill into the next cell);
// the full and half blocks as whole-pixel rectangles (blockelements.h). The painter carries the
// font.
void PaintText(QPainter& Painter, QChar Glyph, QPoint Origin, const QColor& FontColor,
               const QColor& BrushColor);
