// Art as an HTML page.
#include "htmlexport.h"
#include "fontfacts.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

namespace {

// The family the embedded font is known by within the page, apart from any installed font.
constexpr const char* EmbeddedFamily = "Quillomarde Art";

void AppendEscaped(std::string& Out, std::string_view Text) {
    for (const char C : Text) {
        switch (C) {
        case '&': Out += "&amp;"; break;
        case '<': Out += "&lt;"; break;
        case '>': Out += "&gt;"; break;
        case '"': Out += "&quot;"; break;
        default: Out += C;
        }
    }
}

// A cell's character as page text.
void AppendCharacter(std::string& Out, uint8_t Byte) {
    const char32_t Character = CellCharacter(Byte);
    switch (Character) {
    case U'&': Out += "&amp;"; break;
    case U'<': Out += "&lt;"; break;
    case U'>': Out += "&gt;"; break;
    default: AppendUtf8(Out, Character);
    }
}

// Text within a comment: no "--", which could end it, and no markup.
void AppendCommentText(std::string& Out, std::string_view Text) {
    for (const char C : Text) {
        if (C == '-' && !Out.empty() && Out.back() == '-') Out += ' ';
        if (C == '<' || C == '>' || C == '\n' || C == '\r')
            Out += ' ';
        else
            Out += C;
    }
}

// A CSS string in double quotes, safe inside the style element.
void AppendCssString(std::string& Out, std::string_view Text) {
    Out += '"';
    for (const char C : Text) {
        if (C == '"' || C == '\\' || C == '<' || C == '\n' || C == '\r') {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\%X ", unsigned(uint8_t(C)));
            Out += Escape;
        } else {
            Out += C;
        }
    }
    Out += '"';
}

// A length in CSS pixels, to a thousandth.
void AppendPixels(std::string& Out, double Pixels) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.3f", Pixels);
    std::string_view Number = Text;
    while (Number.ends_with('0'))
        Number.remove_suffix(1);
    if (Number.ends_with('.')) Number.remove_suffix(1);
    Out += Number == "-0" ? "0" : Number;
    Out += "px";
}

void AppendHexColour(std::string& Out, uint32_t Rgb) {
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%06X", unsigned(Rgb & 0xFFFFFF));
    Out += Text;
}

void AppendBase64(ExportBuffer& Buffer, std::span<const uint8_t> Bytes) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string& Out = Buffer.Out();
    size_t I = 0;
    for (; I + 3 <= Bytes.size(); I += 3) {
        const uint32_t Group =
            uint32_t(Bytes[I]) << 16 | uint32_t(Bytes[I + 1]) << 8 | Bytes[I + 2];
        Out += Digits[Group >> 18];
        Out += Digits[Group >> 12 & 63];
        Out += Digits[Group >> 6 & 63];
        Out += Digits[Group & 63];
        if (I % 3072 == 0) Buffer.Pass();
    }
    if (const size_t Left = Bytes.size() - I) {
        const uint32_t Group =
            uint32_t(Bytes[I]) << 16 | (Left == 2 ? uint32_t(Bytes[I + 1]) << 8 : 0);
        Out += Digits[Group >> 18];
        Out += Digits[Group >> 12 & 63];
        Out += Left == 2 ? Digits[Group >> 6 & 63] : '=';
        Out += '=';
    }
}

// The comment that names the embedded font, its copyright and its licence, as its file states
// them.
void AppendFontComment(std::string& Out, const HtmlFont& Font, const FontFacts& Facts) {
    Out += "<!-- The font embedded in this page is ";
    AppendCommentText(Out, Facts.Family.empty() ? Font.Family : Facts.Family);
    if (!Font.FileName.empty()) {
        Out += " (";
        AppendCommentText(Out, Font.FileName);
        Out += ')';
    }
    Out += ". ";
    if (!Facts.Copyright.empty()) {
        AppendCommentText(Out, Facts.Copyright);
        Out += ". ";
    }
    if (Facts.Licence.empty() && Facts.LicenceUrl.empty()) {
        Out += "Its file states no licence.";
    } else {
        Out += "Licence: ";
        AppendCommentText(Out, Facts.Licence);
        if (!Facts.Licence.empty() && !Facts.LicenceUrl.empty()) Out += ", ";
        AppendCommentText(Out, Facts.LicenceUrl);
        Out += '.';
    }
    Out += " -->\n";
}

void AppendStyle(ExportBuffer& Buffer, const ExportedArt& Art, const HtmlOptions& Options,
                 const std::optional<FontFacts>& Embedded) {
    std::string& Out = Buffer.Out();
    Out += "<style>\n";
    if (Embedded) {
        Out += "@font-face{font-family:";
        AppendCssString(Out, EmbeddedFamily);
        Out += Embedded->OpenTypeOutlines ? ";src:url(data:font/otf;base64,"
                                          : ";src:url(data:font/ttf;base64,";
        AppendBase64(Buffer, Options.Font.File);
        Out +=
            Embedded->OpenTypeOutlines ? ") format(\"opentype\")}\n" : ") format(\"truetype\")}\n";
    }
    std::string Height = std::to_string(Options.CellHeight);
    Height += "px";
    Out += "html,body{margin:0;padding:0;background:#000000}\n";
    Out += "pre{margin:0;font-family:";
    AppendCssString(Out, Embedded ? EmbeddedFamily : Options.Font.Family);
    Out += ",monospace;font-size:";
    AppendPixels(Out, Options.FontPixels);
    Out += ";line-height:";
    Out += Height;
    if (std::abs(Options.LetterSpacing) >= 0.001) {
        Out += ";letter-spacing:";
        AppendPixels(Out, Options.LetterSpacing);
    }
    Out += ";font-kerning:none;font-variant-ligatures:none}\n";
    // Runs are boxes one cell high, so that rows of blocks meet whatever the font's own height.
    Out += "pre span{display:inline-block;vertical-align:top;height:";
    Out += Height;
    Out += "}\n";
    for (int Entry = 0; Entry < int(Art.Palette.size()); ++Entry) {
        const uint32_t Rgb = RgbOf(Art.Palette[size_t(Entry)]);
        const std::string Number = std::to_string(Entry);
        Out += ".f";
        Out += Number;
        Out += "{color:";
        AppendHexColour(Out, Rgb);
        Out += "}.b";
        Out += Number;
        Out += "{background:";
        AppendHexColour(Out, Rgb);
        Out += "}\n";
    }
    Out += "</style>\n";
}

// The opening tag of a run of cells in these colours.
void AppendRunStart(std::string& Out, const ShownColours& Colours) {
    const ShownColour& F = Colours.Foreground;
    const ShownColour& B = Colours.Background;
    Out += "<span";
    if (F.Entry >= 0 || B.Entry >= 0) {
        Out += " class=\"";
        if (F.Entry >= 0) {
            Out += 'f';
            Out += std::to_string(F.Entry);
        }
        if (F.Entry >= 0 && B.Entry >= 0) Out += ' ';
        if (B.Entry >= 0) {
            Out += 'b';
            Out += std::to_string(B.Entry);
        }
        Out += '"';
    }
    if (F.Entry < 0 || B.Entry < 0) {
        Out += " style=\"";
        if (F.Entry < 0) {
            Out += "color:";
            AppendHexColour(Out, F.Rgb);
        }
        if (F.Entry < 0 && B.Entry < 0) Out += ';';
        if (B.Entry < 0) {
            Out += "background:";
            AppendHexColour(Out, B.Rgb);
        }
        Out += '"';
    }
    Out += '>';
}

} // namespace

bool EmbedsFont(const HtmlFont& Font) {
    const std::optional<FontFacts> Facts = ReadFontFacts(Font.File);
    return Facts && Facts->Embeddable;
}

void WriteHtmlArt(const ExportedArt& Art, const HtmlOptions& Options, const ExportSink& Sink) {
    std::optional<FontFacts> Embedded = ReadFontFacts(Options.Font.File);
    if (Embedded && !Embedded->Embeddable) Embedded.reset();
    ExportBuffer Buffer(Sink);
    std::string& Out = Buffer.Out();
    Out += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendEscaped(Out, Art.Title);
    Out += "</title>\n";
    if (Embedded) AppendFontComment(Out, Options.Font, *Embedded);
    AppendStyle(Buffer, Art, Options, Embedded);
    Out += "</head>\n<body>\n<pre>";
    ForEachColourRun(
        Art,
        [&](const ShownColours& Shown, const std::optional<ShownColours>& Before) {
            if (Before) Out += "</span>";
            AppendRunStart(Out, Shown);
        },
        [&](uint8_t Byte) { AppendCharacter(Out, Byte); },
        [&](int Row) {
            Out += "</span>";
            if (Row < Art.Rows) Out += '\n';
            Buffer.Pass();
        });
    Out += "</pre>\n</body>\n</html>\n";
    Buffer.Flush();
}
