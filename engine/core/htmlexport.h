// Art as one self-contained HTML page: its characters as real text (selectable, searchable) in
// the art's colours, each row exactly one cell high, in the drawing font embedded in the page
// when its file is given and lets itself be embedded, else in that family or any monospace font.
#pragma once

#include "cellexport.h"

#include <cstdint>
#include <string>
#include <vector>

struct HtmlFont {
    std::string Family;        // the drawing font's family
    std::vector<uint8_t> File; // its TrueType or OpenType file; empty: nothing embedded
    std::string FileName = {}; // named with its copyright and licence in the page's source
};

struct HtmlOptions {
    int CellHeight = 16;      // pixels: each row's height
    double FontPixels = 16;   // the font's size in pixels
    double LetterSpacing = 0; // pixels added to each letter's advance to make the cell's width
    HtmlFont Font;
};

// The font is embedded when it is a single TrueType or OpenType font that allows embedding.
bool EmbedsFont(const HtmlFont& Font);

// Writes the page of rows 1 to Art.Rows, every column, titled Art.Title, to Sink.
void WriteHtmlArt(const ExportedArt& Art, const HtmlOptions& Options, const ExportSink& Sink);
