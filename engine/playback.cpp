#include "playback.h"
#include "artfile.h"
#include "filekinds.h"
#include "refusal.h"

#include <algorithm>

namespace {

constexpr size_t BlockSize = 4096; // the most the interpreter is given at once

} // namespace

bool PlayableArt(const std::string& Name, ByteSource& File) {
    RecSauceInfo Record;
    const RecSauceInfo* Sauce = ReadSauce(File, Record) ? &Record : nullptr;
    if (Sauce && RefusedKindOf(*Sauce)) return false; // the loader would refuse it
    return ArtPlayback::Playable(FormatOfFile(Name, File, Sauce));
}

// ANSI through the interpreter, the others through their steppers.
bool ArtPlayback::Playable(ArtFormat Format) {
    return Format == ArtFormat::Ansi || RowOfFormat(Format).Step;
}

std::unique_ptr<ArtPlayback> ArtPlayback::Start(TANSIPaintbox& Box, const std::string& Name,
                                                std::vector<uint8_t> File) {
    MemoryBytes Source(File);
    RecSauceInfo Record;
    const RecSauceInfo* Sauce = ReadSauce(Source, Record) ? &Record : nullptr;
    const ArtFormat Format = FormatOfFile(Name, Source, Sauce);
    if (!Playable(Format)) return nullptr;
    const size_t ArtSize =
        Sauce ? size_t(std::clamp<int64_t>(SauceDataStart(Source, *Sauce), 0, int64_t(File.size())))
              : File.size();
    // The file loaded whole gives the width and the look; the picture then starts afresh, from
    // the saved position the load started from.
    const int32_t SavedX = Box.FSavedX, SavedY = Box.FSavedY;
    Box.Reset();
    if (!Box.LoadFromBytes(Name, File)) return nullptr;
    Box.FSavedX = SavedX;
    Box.FSavedY = SavedY;
    const int Width = Box.FWidth;
    Box.StartAfresh();
    Box.RenderOnDemand();
    Box.SetAttr(DefaultAttr); // drawing leaves the last cell's attribute, as if drawn in turn
    return std::unique_ptr<ArtPlayback>(
        new ArtPlayback(Box, std::move(File), ArtSize, Width, Format));
}

ArtPlayback::ArtPlayback(TANSIPaintbox& Box_, std::vector<uint8_t> File_, size_t ArtSize_,
                         int Width, ArtFormat Format)
    : Box(Box_), File(std::move(File_)), ArtSize(ArtSize_) {
    const ArtBytes Art(File.data(), ArtSize);
    if (const auto Step = RowOfFormat(Format).Step) Stepper = Step(Art, Width);
    Seen.resize(size_t(Box.FLastRow) + 1);
    for (int Row = 1; Row <= Box.FLastRow; ++Row)
        Seen[size_t(Row)] = Box.FImage[size_t(Row)];
    Done = ArtSize == 0;
}

ArtPlayback::~ArtPlayback() = default;

size_t ArtPlayback::Position() const {
    return Stepper ? Stepper->Position() : Read;
}

int ArtPlayback::CursorRow() const {
    return std::clamp<int>(Box.FRow, 1, Box.FLastRow);
}

ArtPlayback::Change ArtPlayback::StepTo(size_t Offset) {
    Offset = std::min(Offset, ArtSize);
    if (Done || Offset <= Position()) return {};
    if (Stepper) {
        Done = !Stepper->StepTo(Offset);
        ShowStepperPicture();
    } else {
        StepAnsi(Offset);
    }
    return Compare();
}

void ArtPlayback::Finish() {
    StepTo(ArtSize);
    Box.RerenderOnDemand();
}

void ArtPlayback::StepAnsi(size_t Offset) {
    while (Read < Offset && !Done) {
        const size_t Count = std::min(Offset - Read, BlockSize);
        Done = Box.ProcessBuffer(File.data() + Read, Count);
        Read += Count;
    }
    if (Read >= ArtSize) Done = true;
    if (Done) Box.EndOfStream();
}

// The stepper's picture becomes the engine's rows, as loading the art whole would make them.
void ArtPlayback::ShowStepperPicture() {
    const TextPicture Picture = Stepper->Picture();
    Box.FLastRow = std::max(1, Picture.Height);
    Box.FImage.resize(size_t(Box.FLastRow) + 1);
    for (int Row = 1; Row <= Box.FLastRow; ++Row) {
        RecMessageLine& Line = Box.FImage[size_t(Row)];
        if (Row <= Picture.Height)
            std::copy_n(&Picture.At(Row - 1, 0), Picture.Width, Line.Cells.begin());
        else
            Line.Wipe();
    }
    Box.FRow = Stepper->CursorRow() + 1;
    Box.FCol = Stepper->CursorColumn() + 1;
}

// The rows whose cells differ from those last drawn, and the strip below the picture when its
// height changed; the drawing on demand takes the new height.
ArtPlayback::Change ArtPlayback::Compare() {
    Change Changed;
    const int Before = int(Seen.size()) - 1, After = Box.FLastRow;
    auto Mark = [&Changed](int From, int To) {
        if (Changed.FirstRow > Changed.LastRow) {
            Changed.FirstRow = From;
            Changed.LastRow = To;
        } else {
            Changed.FirstRow = std::min(Changed.FirstRow, From);
            Changed.LastRow = std::max(Changed.LastRow, To);
        }
    };
    Seen.resize(size_t(After) + 1);
    for (int Row = 1; Row <= After; ++Row) {
        const RecMessageLine& Line = Box.FImage[size_t(Row)];
        if (Row <= Before && Seen[size_t(Row)] == Line) continue;
        Seen[size_t(Row)] = Line;
        Mark(Row, Row);
    }
    if (Before != After) {
        Changed.Resized = true;
        Mark(std::min(Before, After) + 1, std::max(Before, After) + 1);
        Box.ResizeOnDemand();
    }
    return Changed;
}
