// Drawing one art file with the engine and writing it as a PNG, a thumbnail, text or a page.
#include "artrenderer.h"
#include "artfile.h"
#include "drawingpng.h"
#include "filekinds.h"
#include "filenames.h"
#include "pngfile.h"
#include "thumbnail.h"

#include <algorithm>
#include <exception>
#include <variant>

ArtRenderer::ArtRenderer(const DrawingSetup& Setup) : Engine(Setup) {}

namespace {

// The page title of art whose SAUCE record Art may hold: its title, else the file's name.
std::string PageTitle(ByteSource& Art, const std::string& Name) {
    RecSauceInfo Sauce;
    return ExportTitle(ReadSauce(Art, Sauce) ? &Sauce : nullptr, FileNamePart(Name));
}

} // namespace

template <class Load, class Title>
std::optional<std::string> ArtRenderer::Render(Load&& LoadArt, Title&& TitleOf,
                                               const std::string& Output) {
    try {
        Engine.Fresh();
        Box.KeepGlyphsOnDisk(KeepGlyphsOnDisk);
        if (std::optional<std::string> Refused = LoadArt()) return Refused;
        // Pictures can be drawn again: they are not synced to the disk. A thumbnail goes into the
        // output file itself, which a file manager's thumbnail service may hold open to read it
        // back; it is opened only once the thumbnail is drawn and encoded.
        // PNGs go to the file Output's bytes name; text, to the name Qt reads from them.
        const QString TextOutput = QString::fromStdString(Output);
        if (ThumbnailSize > 0) {
            WritePngUnsynced(ArtThumbnail(Box, ThumbnailSize), Output, Replacement::InPlace);
        } else if (Export.Format == ExportFormat::Utf8) {
            WriteArtExport(Box, Export, {}, TextOutput); // the cells alone: nothing is drawn
        } else {
            Box.RenderOnDemand(); // written band by band: no bitmap of the drawing's size
            if (Export.Format == ExportFormat::Png && Output != "-")
                WriteDrawingPngUnsynced(Box, Output);
            else
                WriteArtExport(Box, Export, Export.Format == ExportFormat::Html ? TitleOf() : "",
                               TextOutput, FileSync::Unsynced);
        }
    } catch (const std::exception& Error) {
        return Error.what();
    }
    return std::nullopt;
}

std::optional<std::string> ArtRenderer::RenderToFile(const std::string& Input,
                                                     const std::string& Output) {
    if (std::optional<std::string> NotArt = WhyNotArt(Input)) return NotArt;
    return Render([&] { return LoadArtFile(Box, Input); },
                  [&] {
                      ReadOnlyFile File(Input);
                      return PageTitle(File, Input);
                  },
                  Output);
}

std::optional<std::string> ArtRenderer::RenderBytesToFile(const std::string& Name,
                                                          std::span<const uint8_t> Bytes,
                                                          const std::string& Output) {
    return Render(
        [&]() -> std::optional<std::string> {
            if (Box.LoadFromBytes(Name, Bytes)) return std::nullopt;
            return NotShownText(Box.FRefusal);
        },
        [&] {
            MemoryBytes Source(Bytes);
            return PageTitle(Source, Name);
        },
        Output);
}

std::optional<std::string> LoadArtFile(TANSIPaintbox& Box, const std::string& Input) {
    if (Box.LoadFromFile(Input)) return std::nullopt;
    return NotShownText(Box.FRefusal);
}

std::string NotShownText(const LoadRefusal& Refusal) {
    struct Wording {
        std::string operator()(const KindNotShown& Refused) const {
            switch (Refused.Kind) {
            case RefusedKind::RipScript:
                return "not shown: its SAUCE record marks it as a RIP script";
            }
            return "not shown: unsupported format";
        }
        std::string operator()(const ReaderRefused& Refused) const {
            std::string Text = "not shown: ";
            Text += Refused.Reason;
            return Text;
        }
        std::string operator()(const NotARegularFile&) const {
            return "not shown: unsupported format";
        }
        // Never after a refusal; worded as the kinds the loader does not know.
        std::string operator()(const NotRefused&) const { return "not shown: unsupported format"; }
    };
    return std::visit(Wording{}, Refusal);
}
