// This program's own artwork, drawn in code: the button glyphs, the pack mark and the program's
// icon.
#pragma once

#include <QIcon>
#include <QImage>

QIcon GearGlyph();     // 32 × 32, the settings button
QIcon QuestionGlyph(); // 32 × 32, the start screen button
QIcon PackGlyph();     // 32 × 32, the mark of a pack in the folder list

// The thumbnail grid's stand-ins, Size × Size: a thumbnail on its way (a dim frame), and a file
// that cannot be drawn (a crossed-out frame).
QIcon ThumbnailPlaceholder(int Size);
QIcon ThumbnailFailed(int Size);

// The program's icon at Size × Size pixels: a block-art "Q" on shaded blocks.
QImage ProgramIcon(int Size);
