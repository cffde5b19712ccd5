// One engine that draws art files to PNG files as the viewer's "Open File" draws them.
#pragma once

#include "palette.h"
#include "tansiscreenpaintbox.h"

#include <QFont>
#include <QString>

#include <optional>
#include <string>

struct DrawingSetup {
    QString FontName;
    int FontSize = DefaultFontSize;
    TDosColors Palette{};
};

class ArtRenderer {
public:
    explicit ArtRenderer(const DrawingSetup& Setup);

    // Draws Input and writes the whole bitmap to Output. The reason when it could not.
    std::optional<std::string> RenderToPng(const std::string& Input, const QString& Output);

private:
    QFont Font;
    TANSIPaintbox Box{&Font};
};

// Why the engine refused a file that exists.
std::string RefusalReason(const std::string& Input);
