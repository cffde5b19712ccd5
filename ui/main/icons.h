// This program's own artwork, drawn in code: the two button glyphs and the program's icon.
#pragma once

#include <QIcon>
#include <QImage>

QIcon GearGlyph();     // 32 × 32, the settings button
QIcon QuestionGlyph(); // 32 × 32, the start screen button

// The program's icon at Size × Size pixels: a block-art "Q" on shaded blocks.
QImage ProgramIcon(int Size);
