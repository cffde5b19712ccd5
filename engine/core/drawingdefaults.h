// The drawing font's defaults and limits, known to the renderer's command line without Qt.
#pragma once

// The drawing font's default name, and the console font that any family not installed falls back
// to.
constexpr const char* DefaultFontName = "Classic Console";
constexpr const char* FallbackFontName = "Px IBM VGA8";
constexpr int DefaultFontSize = 18;
constexpr int MinFontSize = 6; // the range of the size field and of --size
constexpr int MaxFontSize = 100;
