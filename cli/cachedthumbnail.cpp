#include "cachedthumbnail.h"
#include "cachedart.h"
#include "pngfile.h"
#include "thumbnail.h"

#include <algorithm>
#include <exception>

std::optional<int> RenderCachedThumbnail(const RenderOptions& Options) {
    if (Options.ThumbnailSize <= 0 || Options.OutputFile.empty() || !Options.GifFile.empty())
        return std::nullopt;
    CachedArt Art;
    if (!Art.Load(Options)) return std::nullopt;
    // As the engine's RenderFirstRows draws the first screen: its rows and the strip below them.
    const ArtScreen& Screen = Art.Screen();
    const int Rows = std::max(0, std::min(FirstScreenRows, Screen.FLastRow));
    const int Width = Screen.FWidth * Art.CellWidth();
    const int Height = (Rows + 1) * Art.CellHeight();
    QImage Bitmap(Width, Height, QImage::Format_RGB32);
    if (Bitmap.isNull()) return std::nullopt;
    Art.Draw(Width, Height, 0, Height, 1, Rows, Bitmap.bits(), Bitmap.bytesPerLine());
    try {
        WritePng(FirstScreenThumbnail(Bitmap, Screen.FWidth, Screen.FLastRow,
                                      QSize(Art.CellWidth(), Art.CellHeight()), {1, 1},
                                      Options.ThumbnailSize),
                 QString::fromStdString(Options.OutputFile), FileSync::Unsynced,
                 Replacement::InPlace); // as the full renderer writes thumbnails
    } catch (const std::exception&) {
        return std::nullopt; // the full renderer reports it
    }
    return 0;
}
