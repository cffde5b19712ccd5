#include "artrenderer.h"
#include "artfile.h"
#include "pngfile.h"

#include <sys/stat.h>

#include <exception>

ArtRenderer::ArtRenderer(const DrawingSetup& Setup) {
    // As the viewer sets up its engine: its own font copied in, then the settings' name and size.
    Box.ApplyFont();
    UseFontFamily(Box.Canvas.Font, Setup.FontName);
    Box.Canvas.Font.setPointSize(Setup.FontSize);
    Box.FPalette = Setup.Palette;
}

std::optional<std::string> ArtRenderer::RenderToPng(const std::string& Input,
                                                    const QString& Output) {
    struct stat Info {};
    if (::stat(Input.c_str(), &Info) != 0) return "no such file";
    if (!IsRegularFile(Input)) return "not a regular file";
    try {
        // Every file is drawn as by a freshly started viewer: the erase colour of Reset is the
        // new engine's, not the last colour of the file drawn before.
        Box.Canvas.BrushColor = Qt::black;
        Box.Reset();
        if (!Box.LoadFromFile(Input))
            return Box.FRefusal.empty() ? RefusalReason(Input) : "not shown: " + Box.FRefusal;
        Box.Render();
        WritePng(Box.FBitmap, Output);
    } catch (const std::exception& Error) {
        return Error.what();
    }
    return std::nullopt;
}

std::string RefusalReason(const std::string& Input) {
    static const char* const Kinds[] = {"ANSI animation", "RIP script"};
    RecSauceInfo Sauce;
    if (ReadSauce(Input, Sauce) && Sauce.DataType == 1 && Sauce.FileType >= 2 &&
        Sauce.FileType <= 3)
        return std::string("not shown: its SAUCE record marks it as ") + Kinds[Sauce.FileType - 2];
    return "not shown: unsupported format";
}
