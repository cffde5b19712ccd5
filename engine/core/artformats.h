// The art formats, one row each: its name, its reader, the signature its files start with, the
// SAUCE data and file types that name it, where its width comes from, and the MIME type the
// desktop knows it by. The loader's choice of format, the reading, the installed MIME definition
// and the fuzz targets of the readers are all made from these rows: a new format is its reader,
// its row here (and the extensions that name it, in filekinds.cpp), and its tests.
#pragma once

#include "readers.h"

#include <span>
#include <string_view>

enum class ArtFormat { Ansi, BinaryText, XBin, Artworx, IceDraw, TundraDraw, PcBoard, Avatar };

// Where a format's width comes from, when the format leaves it to the SAUCE record.
enum class WidthFromSauce {
    None,      // the file says, or the format's width is fixed
    Columns,   // character art (data type 1): TInfo1 columns
    FileType2x // BinaryText (data type 5): twice the file type
};

struct ArtFormatRow {
    ArtFormat Format;
    std::string_view Id;   // lower case, one word: "icedraw" (the fuzz target is fuzz_icedraw)
    std::string_view Name; // for people: "iCE Draw"
    // The reader: the art's bytes and the columns SAUCE gives (0: none). Null for ANSI, which the
    // interpreter reads a block at a time.
    TextPicture (*Read)(ArtBytes Art, int Columns);
    // A stepper over the same art, for a format Play draws as it would arrive; null for the rest.
    std::unique_ptr<TextStepper> (*Step)(ArtBytes Art, int Columns);
    std::string_view Signature; // the first bytes of every file of the format; empty: none
    int SauceDataType;          // the SAUCE data type that names it; 0: none
    // The file types of that data type that name it, one bit each (bit n: file type n); all of
    // them when 0.
    unsigned SauceFileTypes;
    WidthFromSauce Width;
    std::string_view Mime;        // the desktop's type
    std::string_view MimeComment; // its name there
    bool SharedExtension;         // its extensions are other files' too: a low glob weight
};

// In the order the MIME definition lists them.
std::span<const ArtFormatRow> ArtFormats();
const ArtFormatRow& RowOfFormat(ArtFormat Format);

struct RecSauceInfo;
// The format a SAUCE record names; nothing when it names none.
const ArtFormatRow* FormatOfSauce(const RecSauceInfo& Sauce);
// The width the record gives the format (0: none).
int SauceColumns(const ArtFormatRow& Row, const RecSauceInfo* Sauce);
