// Writing the engine's art as PNG, UTF-8 text or HTML.
#include "artexport.h"
#include "bitmap.h"
#include "drawingpng.h"
#include "filenames.h"
#include "tansiscreenpaintbox.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSaveFile>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

// Fontconfig is loaded with Qt's font database: its functions are looked up among the loaded
// libraries (as the renderer's start-up does) rather than linked a second time. Null without it.
template <class Function> Function* Loaded(const char* Name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_DEFAULT, Name));
}

struct FontConfig {
    decltype(&FcPatternCreate) PatternCreate = Loaded<decltype(FcPatternCreate)>("FcPatternCreate");
    decltype(&FcPatternAddString) AddString =
        Loaded<decltype(FcPatternAddString)>("FcPatternAddString");
    decltype(&FcPatternAddDouble) AddDouble =
        Loaded<decltype(FcPatternAddDouble)>("FcPatternAddDouble");
    decltype(&FcConfigSubstitute) Substitute =
        Loaded<decltype(FcConfigSubstitute)>("FcConfigSubstitute");
    decltype(&FcDefaultSubstitute) DefaultSubstitute =
        Loaded<decltype(FcDefaultSubstitute)>("FcDefaultSubstitute");
    decltype(&FcFontMatch) Match = Loaded<decltype(FcFontMatch)>("FcFontMatch");
    decltype(&FcPatternGetString) GetString =
        Loaded<decltype(FcPatternGetString)>("FcPatternGetString");
    decltype(&FcPatternGetInteger) GetInteger =
        Loaded<decltype(FcPatternGetInteger)>("FcPatternGetInteger");
    decltype(&FcPatternDestroy) Destroy = Loaded<decltype(FcPatternDestroy)>("FcPatternDestroy");

    bool Present() const {
        return PatternCreate && AddString && AddDouble && Substitute && DefaultSubstitute &&
               Match && GetString && GetInteger && Destroy;
    }
};

const FcChar8* FcText(const QByteArray& Text) {
    return reinterpret_cast<const FcChar8*>(Text.constData());
}

// The file of the face fontconfig gives for Family and Style, when it is of that family and the
// first face of its file.
std::optional<std::string> MatchFontFile(const QString& Family, const QString& Style,
                                         double PixelSize) {
    static const FontConfig Fc;
    if (!Fc.Present()) return std::nullopt;
    FcPattern* Pattern = Fc.PatternCreate();
    if (!Pattern) return std::nullopt;
    const QByteArray FamilyText = Family.toUtf8(), StyleText = Style.toUtf8();
    Fc.AddString(Pattern, FC_FAMILY, FcText(FamilyText));
    if (!Style.isEmpty()) Fc.AddString(Pattern, FC_STYLE, FcText(StyleText));
    if (PixelSize > 0) Fc.AddDouble(Pattern, FC_PIXEL_SIZE, PixelSize);
    Fc.Substitute(nullptr, Pattern, FcMatchPattern);
    Fc.DefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Found = Fc.Match(nullptr, Pattern, &Result);
    Fc.Destroy(Pattern);
    if (!Found) return std::nullopt;
    std::optional<std::string> File;
    bool SameFamily = false;
    FcChar8* Text = nullptr;
    for (int Index = 0; Fc.GetString(Found, FC_FAMILY, Index, &Text) == FcResultMatch; ++Index)
        SameFamily |= QString::fromUtf8(reinterpret_cast<const char*>(Text))
                          .compare(Family, Qt::CaseInsensitive) == 0;
    int Face = 0;
    if (Fc.GetInteger(Found, FC_INDEX, 0, &Face) != FcResultMatch) Face = 0;
    if (SameFamily && Face == 0 && Fc.GetString(Found, FC_FILE, 0, &Text) == FcResultMatch)
        File = reinterpret_cast<const char*>(Text);
    Fc.Destroy(Found);
    return File;
}

// A font file's bytes; empty when it cannot be read.
std::vector<uint8_t> ReadFontFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(In)),
                               std::istreambuf_iterator<char>());
    return In.bad() ? std::vector<uint8_t>() : Bytes;
}

// The drawing font of each family, found and read once for every engine.
HtmlFont DrawingFontFile(const QFont& Font) {
    static std::mutex Mutex;
    static std::map<QString, HtmlFont> Found;
    const QFontInfo Info(Font);
    const QString Key = Info.family() + '\n' + Info.styleName();
    std::lock_guard Lock(Mutex);
    auto It = Found.find(Key);
    if (It == Found.end()) {
        HtmlFont Entry{Info.family().toStdString(), {}};
        if (const std::optional<std::string> File = FontFileOf(Font)) {
            Entry.File = ReadFontFile(*File);
            Entry.FileName = FileNamePart(*File);
        }
        It = Found.emplace(Key, std::move(Entry)).first;
    }
    return It->second;
}

// The resolution fonts are measured and drawn at (DotsPerMeter's, in whole dots per inch).
constexpr double EngineDpi = 96;

[[noreturn]] void CannotWrite(const QString& FileName, const std::string& Reason) {
    throw std::runtime_error("Cannot write \"" + FileName.toStdString() + "\": " + Reason);
}

using ExportWriter = std::function<void(const ExportSink&)>;

// Standard output, checked after every block: a closed pipe or a full disk is a failure.
void WriteToStandardOutput(const ExportWriter& Write) {
    const auto Fail = [] {
        throw std::runtime_error(std::string("Cannot write to standard output: ") +
                                 std::strerror(errno));
    };
    Write([&](std::string_view Block) {
        if (std::fwrite(Block.data(), 1, Block.size(), stdout) != Block.size()) Fail();
    });
    if (std::fflush(stdout) != 0) Fail();
}

// A file replaced only when every block reached it.
void WriteToFile(const QString& FileName, const ExportWriter& Write) {
    QSaveFile File(FileName);
    const auto Fail = [&] {
        const std::string Reason = File.errorString().toStdString();
        File.cancelWriting();
        CannotWrite(FileName, Reason);
    };
    // Unbuffered, so that each write reports what reached the file (see WriteWholeFile).
    if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Fail();
    Write([&](std::string_view Block) {
        if (File.write(Block.data(), qint64(Block.size())) != qint64(Block.size())) Fail();
    });
    if (!File.commit()) Fail();
}

} // namespace

ExportedArt ExportedArtOf(const TANSIPaintbox& Box, std::string Title) {
    ExportedArt Art;
    Art.Image = &Box.FImage;
    Art.Rows = Box.FLastRow;
    Art.Columns = Box.FWidth;
    Art.Palette = Box.FLook.Palette ? *Box.FLook.Palette : Box.FPalette;
    Art.Blink = Box.Blinks();
    Art.UpperGlyphs = Box.FLook.Font && Box.FLook.Font->Count == 512;
    Art.Title = std::move(Title);
    return Art;
}

std::optional<std::string> FontFileOf(const QFont& Font) {
    const QFontInfo Info(Font);
    return MatchFontFile(Info.family(), Info.styleName(), Info.pixelSize());
}

HtmlOptions HtmlOptionsOf(const TANSIPaintbox& Box) {
    HtmlOptions Options;
    QFont Font = Box.DrawingFont();
    Options.CellHeight = Box.FCellHeight;
    // The font's size in pixels at the engine's resolution; a file's own glyphs are not a font a
    // page can use, and the drawing font stands in for them, as tall as the cells.
    Options.FontPixels = Box.FLook.Font         ? Box.FCellHeight
                         : Font.pixelSize() > 0 ? Font.pixelSize()
                                                : Font.pointSizeF() * EngineDpi / 72;
    // Letters as wide as the cells, which the engine rounds to whole pixels (and a ninth column
    // or a file's own glyphs widen), where a browser places them at the font's own advance.
    QFont Large = Font;
    Large.setPixelSize(1000);
    const double Advance = QFontMetricsF(Large, &MeasuringDevice()).horizontalAdvance(QChar('0')) *
                           Options.FontPixels / 1000;
    Options.LetterSpacing = Box.FCellWidth - Advance;
    Options.Font = DrawingFontFile(Font);
    return Options;
}

void WriteArtExport(TANSIPaintbox& Box, const ExportChoice& Choice, const std::string& Title,
                    const QString& FileName, FileSync Sync) {
    if (Choice.Format == ExportFormat::Png) {
        if (FileName == "-") CannotWrite(FileName, "a PNG is not written to standard output");
        WriteDrawingPng(Box, FileName, Sync);
        return;
    }
    const ExportedArt Art = ExportedArtOf(Box, Title);
    std::optional<HtmlOptions> Page;
    if (Choice.Format == ExportFormat::Html) Page = HtmlOptionsOf(Box);
    const ExportWriter Write = [&](const ExportSink& Sink) {
        if (Page)
            WriteHtmlArt(Art, *Page, Sink);
        else
            WriteUtf8Art(Art, Choice.Colours, Sink);
    };
    if (FileName == "-")
        WriteToStandardOutput(Write);
    else
        WriteToFile(FileName, Write);
}
