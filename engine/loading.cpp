// Reading a character-art file into the cell buffer.
#include "artfile.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>
#include <limits>

namespace {

constexpr size_t BlockSize = 4096;
constexpr int DefaultWidth = 80;

enum class SauceVerdict { NoWidth, Width, Refused };

// What the file's SAUCE record says about how to show it.
SauceVerdict SauceWidth(const RecSauceInfo& Sauce, uint16_t& Width) {
    if (Sauce.DataType != 1) return SauceVerdict::NoWidth;
    if (Sauce.FileType >= 2 && Sauce.FileType <= 5) return SauceVerdict::Refused;
    if (Sauce.FileType > 1) return SauceVerdict::NoWidth;
    // A width of 0 means none was given; wide art is drawn at its width, up to the widest picture.
    Width = Sauce.TInfo1 == 0 ? DefaultWidth : std::min<uint16_t>(Sauce.TInfo1, MaxPictureColumns);
    return SauceVerdict::Width;
}

} // namespace

bool TANSIPaintbox::LoadFromFile(const std::string& FileName) {
    SetAttr(DefaultAttr);
    if (!IsRegularFile(FileName)) return false;
    FWidth = DefaultWidth;
    ReadOnlyFile File(FileName);
    if (!File.IsRegular()) return false;
    RecSauceInfo Sauce;
    const bool HasSauce = ReadSauce(File, Sauce);
    if (HasSauce && SauceWidth(Sauce, FWidth) == SauceVerdict::Refused) return false;
    FImage.SetRowWidth(std::max<int>(MaxColumns, FWidth));
    FImage.resize(2);
    // The comment block and the record are never art, even without an end-of-file mark before
    // them; a file without a record is read to its end.
    ReadBlocks(File, HasSauce ? SauceDataStart(File, Sauce) : std::numeric_limits<int64_t>::max());
    return true;
}

void TANSIPaintbox::ReadBlocks(ReadOnlyFile& File, int64_t End) {
    uint8_t Block[BlockSize];
    for (int64_t Done = 0; Done < End;) {
        const size_t Got = File.Read(Block, size_t(std::min<int64_t>(BlockSize, End - Done)));
        if (Got == 0 || ProcessBuffer(Block, Got)) return;
        Done += int64_t(Got);
    }
}
