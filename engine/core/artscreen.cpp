// Reading an art file into the cell buffer: ANSI through the interpreter, the other formats
// through their readers.
#include "artscreen.h"
#include "artfile.h"
#include "readers.h"
#include "sauce.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int DefaultWidth = 80;
// The largest art a reader is given; a bigger file would be refused for its size anyway.
constexpr int64_t MaxArtBytes = int64_t(256) << 20;

// The width the file's SAUCE record gives ANSI art, when it gives one.
std::optional<uint16_t> SauceWidth(const RecSauceInfo& Sauce) {
    // An ANSI animation is read as ANSI art (its still picture is its last frame) and takes its
    // width as ANSI art does.
    if (Sauce.DataType != 1 || Sauce.FileType > 2) return std::nullopt;
    // A width of 0 means none was given; wide art is drawn at its width, up to the widest picture.
    return Sauce.TInfo1 == 0 ? uint16_t(DefaultWidth)
                             : std::min<uint16_t>(Sauce.TInfo1, MaxPictureColumns);
}

} // namespace

void ArtScreen::ClearArt() {
    ClearGrid();
    FLook = {};
    FRefusal = NotRefused{};
}

bool ArtScreen::LoadFromFile(const std::string& FileName) {
    ClearArt();
    if (!IsRegularFile(FileName)) {
        FRefusal = NotARegularFile{};
        return false;
    }
    FWidth = DefaultWidth;
    ReadOnlyFile File(FileName);
    if (!File.IsRegular()) {
        FRefusal = NotARegularFile{};
        return false;
    }
    return LoadFromSource(FileName, File);
}

bool ArtScreen::LoadFromBytes(const std::string& Name, std::span<const uint8_t> Bytes) {
    ClearArt();
    FWidth = DefaultWidth;
    MemoryBytes Source(Bytes);
    return LoadFromSource(Name, Source);
}

bool ArtScreen::LoadFromSource(const std::string& Name, ByteSource& Source) {
    RecSauceInfo Record;
    const RecSauceInfo* Sauce = ReadSauce(Source, Record) ? &Record : nullptr;
    // The comment block and the record are never art, even without an end-of-file mark before
    // them; a file without a record is read to its end.
    const int64_t ArtEnd =
        Sauce ? SauceDataStart(Source, *Sauce) : std::numeric_limits<int64_t>::max();
    const ArtFormat Format = FormatOfFile(Name, Source, Sauce);
    // Art saved by an editor, which writes the record, holds byte 9 as the glyph ○; in text
    // files, NFOs and captures it is a TAB.
    FTabIsGlyph = Sauce != nullptr;
    const bool Loaded = Format == ArtFormat::Ansi ? LoadAnsi(Source, Sauce, ArtEnd)
                                                  : LoadOtherFormat(Source, Format, Sauce, ArtEnd);
    if (Loaded && Sauce) FLook.Hints = HintsOf(*Sauce);
    return Loaded;
}

bool ArtScreen::LoadAnsi(ByteSource& File, const RecSauceInfo* Sauce, int64_t ArtEnd) {
    if (Sauce) {
        if (const std::optional<RefusedKind> Kind = RefusedKindOf(*Sauce)) {
            FRefusal = KindNotShown{*Kind};
            return false;
        }
        if (const std::optional<uint16_t> Width = SauceWidth(*Sauce)) FWidth = *Width;
    }
    FImage.SetRowWidth(std::max<int>(MaxColumns, FWidth));
    FImage.resize(2);
    ReadBlocks(File, ArtEnd);
    return true;
}

bool ArtScreen::LoadOtherFormat(ByteSource& File, ArtFormat Format, const RecSauceInfo* Sauce,
                                int64_t ArtEnd) {
    const int64_t Size = std::min(ArtEnd, File.Size());
    try {
        if (Size > MaxArtBytes)
            throw FormatError("The file is too large to be drawn: " + std::to_string(Size) +
                              " bytes of art.");
        std::vector<uint8_t> Art(size_t(std::max<int64_t>(Size, 0)));
        if (!Art.empty() && !File.ReadAt(0, Art.data(), Art.size()))
            throw FormatError("The file ended while it was read.");
        const ArtFormatRow& Row = RowOfFormat(Format);
        if (!Row.Read) throw FormatError("not a format of its own");
        TakePicture(Row.Read(Art, SauceColumns(Row, Sauce)));
    } catch (const FormatError& Refused) {
        FRefusal = ReaderRefused{Refused.what()};
        return false;
    }
    return true;
}

// The picture becomes the buffer: its rows are rows 1 to its height, at its width.
void ArtScreen::TakePicture(TextPicture&& Picture) {
    FWidth = uint16_t(Picture.Width);
    FLastRow = std::max(1, Picture.Height);
    FImage.Clear(size_t(FLastRow) + 1, std::max<int>(MaxColumns, FWidth));
    for (int Row = 0; Row < Picture.Height; ++Row) {
        RecMessageLine& Line = FImage[size_t(Row) + 1];
        std::copy_n(&Picture.At(Row, 0), Picture.Width, Line.Cells.begin());
        if (!Picture.Colours.empty()) {
            Line.Colours.resize(Line.Cells.size());
            std::copy_n(Picture.Colours.begin() + ptrdiff_t(Row) * Picture.Width, Picture.Width,
                        Line.Colours.begin());
        }
    }
    FRow = FLastRow;
    FCol = 1;
    FLook = {std::move(Picture.Palette), std::move(Picture.Font), Picture.Blink, std::nullopt};
}

bool ArtScreen::Blinks() const {
    if (FLook.Blink) return true;
    if (!FAsArtAsks) return false;
    if (FIceColours) return !*FIceColours;
    return FLook.Hints && FLook.Hints->Blink;
}

const std::optional<ArtHints>& ArtScreen::AskedHints() const {
    static const std::optional<ArtHints> None;
    return FAsArtAsks && !FLook.Font ? FLook.Hints : None;
}
