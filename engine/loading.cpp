// Reading a character-art file into the cell buffer.
#include "artfile.h"
#include "tansiscreenpaintbox.h"

#include <algorithm>

namespace {

constexpr size_t BlockSize = 4096;
constexpr int DefaultWidth = 80;

enum class SauceVerdict { NoWidth, Width, Refused };

// What the file's SAUCE record says about how to show it.
SauceVerdict ReadSauceWidth(const std::string& FileName, uint16_t& Width) {
    RecSauceInfo Sauce;
    if (!ReadSauce(FileName, Sauce) || Sauce.DataType != 1) return SauceVerdict::NoWidth;
    if (Sauce.FileType >= 2 && Sauce.FileType <= 5) return SauceVerdict::Refused;
    if (Sauce.FileType > 1) return SauceVerdict::NoWidth;
    // A width of 0 means none was given; rows hold at most MaxColumns cells.
    Width = Sauce.TInfo1 == 0 ? DefaultWidth : std::min<uint16_t>(Sauce.TInfo1, MaxColumns);
    return SauceVerdict::Width;
}

} // namespace

bool TANSIPaintbox::LoadFromFile(const std::string& FileName) {
    SetAttr(DefaultAttr);
    if (!IsRegularFile(FileName)) return false;
    FWidth = DefaultWidth;
    if (ReadSauceWidth(FileName, FWidth) == SauceVerdict::Refused) return false;
    ReadOnlyFile File(FileName);
    if (!File.IsRegular()) return false;
    FImage.resize(2);
    ReadBlocks(File);
    return true;
}

void TANSIPaintbox::ReadBlocks(ReadOnlyFile& File) {
    uint8_t Block[BlockSize];
    for (;;) {
        const size_t Got = File.Read(Block, BlockSize);
        if (Got == 0 || ProcessBuffer(Block, Got)) return;
    }
}
