// Whole files through the loader and the SAUCE reader: the width always within the rows, the
// buffer bounded, exactly the bytes before the SAUCE data interpreted for ANSI art, a reason for
// every reader's refusal, and a rendering of the result at a small size.
#include "artfile.h"
#include "fuzzsupport.h"
#include "tansiscreenpaintbox.h"

#include <QFont>

#include <algorithm>
#include <cstring>
#include <memory>
#include <variant>

namespace {

// The art of a file: every byte before its SAUCE data (the record, and the comment block when
// "COMNT" stands where the record's count puts it).
size_t ArtEnd(const uint8_t* Data, size_t Size) {
    if (Size < SauceRecordSize || std::memcmp(Data + Size - SauceRecordSize, "SAUCE", 5) != 0)
        return Size;
    const size_t Record = Size - SauceRecordSize;
    const size_t Comments = Data[Record + 104];
    const size_t Block = SauceCommentIdSize + SauceCommentLineSize * Comments;
    if (Comments > 0 && Record >= Block && std::memcmp(Data + Record - Block, "COMNT", 5) == 0)
        return Record - Block;
    return Record;
}

std::unique_ptr<TANSIPaintbox> NewEngine() {
    static QFont Font;
    auto Engine = std::make_unique<TANSIPaintbox>(&Font);
    Engine->Canvas.Font = QFont(FallbackFontName, 6);
    return Engine;
}

// The grid the art alone gives when fed straight to the interpreter at the loader's width.
void ExpectOnlyTheArtInterpreted(const TANSIPaintbox& Box, const uint8_t* Data, size_t Size,
                                 int32_t SavedX, int32_t SavedY) {
    static auto Model = NewEngine();
    Model->Reset();
    Model->SetAttr(DefaultAttr);
    Model->FWidth = Box.FWidth;
    Model->FSavedX = SavedX;
    Model->FSavedY = SavedY;
    Model->FImage.SetRowWidth(std::max<int>(MaxColumns, Box.FWidth));
    Model->FImage.resize(2);
    Model->ProcessBuffer(Data, ArtEnd(Data, Size));
    Model->EndOfStream();
    FUZZ_CHECK(Model->FImage == Box.FImage);
    FUZZ_CHECK(Model->FLastRow == Box.FLastRow);
    FUZZ_CHECK(Model->FRow == Box.FRow && Model->FCol == Box.FCol);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartOffscreenApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static auto Box = NewEngine();
    const std::string& Name = ScratchFile(Data, Size);
    RecSauceInfo Rec;
    const bool HasSauce = ReadSauce(Name, Rec);
    FUZZ_CHECK(!HasSauce || Size >= SauceRecordSize);
    ReadOnlyFile File(Name);
    const bool Ansi = FormatOfFile(Name, File, HasSauce ? &Rec : nullptr) == ArtFormat::Ansi;
    Box->Reset();
    const int32_t SavedX = Box->FSavedX, SavedY = Box->FSavedY;
    const bool Loaded = Box->LoadFromFile(Name);
    FUZZ_CHECK(Box->FWidth >= 1 && Box->FWidth <= MaxPictureColumns);
    FUZZ_CHECK(Box->FImage.RowWidth() >= Box->FWidth);
    FUZZ_CHECK(Box->BufferLength() <= (Ansi ? MaxRows : MaxPictureRows) + 1);
    // A load says why it refused, and nothing else: ANSI art only for a RIP script, another
    // format only with its reader's reason.
    FUZZ_CHECK(Loaded == std::holds_alternative<NotRefused>(Box->FRefusal));
    if (!Loaded && Ansi)
        FUZZ_CHECK(HasSauce && Rec.DataType == 1 && Rec.FileType == 3 &&
                   Box->FRefusal == LoadRefusal(KindNotShown{RefusedKind::RipScript}));
    if (!Loaded && !Ansi) {
        const auto* Reader = std::get_if<ReaderRefused>(&Box->FRefusal);
        FUZZ_CHECK(Reader && !Reader->Reason.empty());
    }
    if (Loaded && Ansi) ExpectOnlyTheArtInterpreted(*Box, Data, Size, SavedX, SavedY);
    if (Loaded && Box->FLastRow <= 50) Box->Render();
    return 0;
}
