#include "drawingengine.h"
#include "fontfallback.h"

DrawingEngine::DrawingEngine(const DrawingSetup& Setup) {
    // As the viewer sets up its engine: its own font copied in, then the settings' name and size.
    Engine.ApplyFont();
    UseFontFamily(Engine.Canvas.Font, Setup.FontName);
    Engine.Canvas.Font.setPointSize(Setup.FontSize);
    Engine.FPalette = Setup.Palette;
    Engine.FAsArtAsks = Setup.AsArtAsks;
}

TANSIPaintbox& DrawingEngine::Fresh() {
    Engine.Canvas.BrushColor = Qt::black;
    Engine.Reset();
    return Engine;
}
