/*
 * Builds a drawing setup from stored settings; a font size outside MinFontSize to MaxFontSize
 * becomes the nearer limit.
 */
#include "settingsdrawing.h"

#include <algorithm>

DrawingSetup SettingsDrawing(const DrawingSettings& Settings) {
    DrawingSetup Setup;
    Setup.FontName =
        QString::fromLocal8Bit(Settings.FontName.data(), qsizetype(Settings.FontName.size()));
    Setup.FontSize = std::clamp(Settings.FontSize, MinFontSize, MaxFontSize);
    Setup.Palette = Settings.Palette;
    Setup.AsArtAsks = Settings.AsArtAsks;
    return Setup;
}
