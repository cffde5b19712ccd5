// An engine set up as a freshly started viewer sets up its own from the settings: the renderer and
// each thumbnail worker hold one, so that they draw exactly as the viewer's "Open File" does.
#pragma once

#include "palette.h"
#include "tansiscreenpaintbox.h"

#include <QFont>
#include <QString>

// The settings' drawing font, its size and the start palette.
struct DrawingSetup {
    QString FontName;
    int FontSize = DefaultFontSize;
    TDosColors Palette{};
    bool AsArtAsks = false; // the SAUCE record's font, letter width and aspect

    bool operator==(const DrawingSetup&) const = default;
};

// One engine and the font it draws with. Used from one thread at a time.
class DrawingEngine {
public:
    explicit DrawingEngine(const DrawingSetup& Setup);
    DrawingEngine(const DrawingEngine&) = delete;
    DrawingEngine& operator=(const DrawingEngine&) = delete;

    // The engine emptied for the next file, which is drawn as by a freshly started viewer: the
    // erase colour of Reset is the new engine's, not the last colour of the file drawn before.
    TANSIPaintbox& Fresh();
    TANSIPaintbox& Box() { return Engine; }

private:
    QFont Font;
    TANSIPaintbox Engine{&Font};
};
