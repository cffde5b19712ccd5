// What the settings mean for drawing: the setup a freshly started viewer draws with.
#pragma once

#include "drawingengine.h"
#include "drawingsettings.h"

// The settings' font (its name read in the system's encoding), its size within the size field's
// range, the start palette, and whether to draw as the art asks.
DrawingSetup SettingsDrawing(const DrawingSettings& Settings);
