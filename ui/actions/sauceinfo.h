// The SAUCE information of a file as lines of text: title, author, group and date with every byte
// of their fields, the font, letter width and aspect the record asks for (a line for each it
// gives), then the comment lines found through "COMNT". The fields are code page 437 text
// and are shown as the art's characters are.
#pragma once

#include "artfile.h"
#include "onview.h"
#include "sauce.h"

#include <QStringList>

#include <optional>
#include <string>

// Nothing when the file has no SAUCE record. Throws FileError when it cannot be read.
std::optional<QStringList> SauceInformationLines(const std::string& FileName);
// The same for art in memory or an open file.
std::optional<QStringList> SauceInformationLines(ByteSource& Art);

// What the record says of the file in words, for a line above that text: its kind (data type and
// file type), its size in characters or pixels, the file's size and the date as a date, each where
// the record gives it ("ANSi (character art) · 80 × 25 · 6 123 bytes · 15 December 2026").
// Nothing when the file has no SAUCE record. Throws FileError when it cannot be read.
std::optional<QString> SauceSummary(ByteSource& Art);

// The SAUCE record of the art on view, from its file or its pack entry's bytes; nothing when it
// has none or none can be read.
std::optional<RecSauceInfo> ShownSauce(const OnView& Shown);
