// Saving the engine's drawing as a PNG file, band by band: a drawing on demand is never held whole.
#pragma once

#include "pngfile.h"

#include <QString>

#include <string>

class TANSIPaintbox;

// The file the whole bitmap of the drawing gives. Throws std::runtime_error naming the file and
// the reason when it cannot be written.
void WriteDrawingPng(TANSIPaintbox& Box, const QString& FileName, FileSync Sync = FileSync::Synced);
// The same, not synced, to the file FileName's bytes name (see WritePngUnsynced).
void WriteDrawingPngUnsynced(TANSIPaintbox& Box, const std::string& FileName);
