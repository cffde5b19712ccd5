// Art as an animated GIF: blinking art's two phases, or the art as it would arrive over a modem.
#pragma once

#include "drawingengine.h"
#include "options.h"

#include <optional>
#include <string>

// Blinking art (drawn as the art asks) shows and hides its blinking cells in turn; other art is one
// frame, the still picture.
constexpr int BlinkPhaseCentiseconds = 23;
// Playback: a frame for each 1/25 second of modem time, the still picture held at the end.
constexpr int PlaybackFrameCentiseconds = 4;
constexpr int HeldCentiseconds = 500;

// Draws Input into the GIF Output: with Baud above 0, its playback at that many bits a second,
// otherwise its blink phases. The reason when it could not.
std::optional<std::string> RenderGif(const DrawingSetup& Setup, const std::string& Input,
                                     const std::string& Output, int Baud);

// The renderer's --gif: reports a failure on standard error. 0 when written, else 1.
int RenderGifCommand(const RenderOptions& Options, const DrawingSetup& Setup);
