// Art as UTF-8 text with SGR colours.
#include "utf8export.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr std::array<int, 6> CubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int CubeStart = 16;
constexpr int GreyStart = 232;

int Red(uint32_t Rgb) {
    return int(Rgb >> 16 & 0xFF);
}
int Green(uint32_t Rgb) {
    return int(Rgb >> 8 & 0xFF);
}
int Blue(uint32_t Rgb) {
    return int(Rgb & 0xFF);
}

int Distance(uint32_t A, uint32_t B) {
    const int R = Red(A) - Red(B), G = Green(A) - Green(B), L = Blue(A) - Blue(B);
    return R * R + G * G + L * L;
}

// The cube's step nearest to a channel's value.
int NearestLevel(int Value) {
    int Best = 0;
    for (int Step = 1; Step < int(CubeLevels.size()); ++Step)
        if (std::abs(CubeLevels[size_t(Step)] - Value) < std::abs(CubeLevels[size_t(Best)] - Value))
            Best = Step;
    return Best;
}

// The PC's colour numbers (blue 1, red 4) are the terminal's with the red and blue bits swapped
// (red 1, blue 4).
int AnsiColour(int Entry) {
    return (Entry & 2) | (Entry & 1) << 2 | (Entry & 4) >> 2;
}

// The parameters of the SGR sequence that sets Colour as foreground or background.
void AppendCode(std::string& Out, const ExportedArt& Art, ShownColour Colour, bool Background,
                TerminalColours Kind) {
    switch (Kind) {
    case TerminalColours::Sixteen: {
        const int Entry =
            Colour.Entry >= 0 ? Colour.Entry : NearestPaletteEntry(Art.Palette, Colour.Rgb);
        Out +=
            std::to_string((Entry < 8 ? 30 : 90) + (Background ? 10 : 0) + AnsiColour(Entry & 7));
        return;
    }
    case TerminalColours::Xterm256:
        Out += Background ? "48;5;" : "38;5;";
        Out += std::to_string(NearestXterm256(Colour.Rgb));
        return;
    case TerminalColours::TrueColour:
        Out += Background ? "48;2;" : "38;2;";
        Out += std::to_string(Red(Colour.Rgb));
        Out += ';';
        Out += std::to_string(Green(Colour.Rgb));
        Out += ';';
        Out += std::to_string(Blue(Colour.Rgb));
        return;
    }
}

} // namespace

std::optional<TerminalColours> TerminalColoursNamed(std::string_view Name) {
    if (Name == "16") return TerminalColours::Sixteen;
    if (Name == "256") return TerminalColours::Xterm256;
    if (Name == "24bit") return TerminalColours::TrueColour;
    return std::nullopt;
}

uint32_t Xterm256Rgb(int Entry) {
    if (Entry >= GreyStart) {
        const uint32_t Grey = uint32_t(8 + 10 * (Entry - GreyStart));
        return Grey << 16 | Grey << 8 | Grey;
    }
    const int Cube = Entry - CubeStart;
    return uint32_t(CubeLevels[size_t(Cube / 36)]) << 16 |
           uint32_t(CubeLevels[size_t(Cube / 6 % 6)]) << 8 | uint32_t(CubeLevels[size_t(Cube % 6)]);
}

int NearestXterm256(uint32_t Rgb) {
    // The cube's nearest colour is the nearest step of each channel; the nearest grey, the nearest
    // to the channels' mean.
    const int Cube = CubeStart + 36 * NearestLevel(Red(Rgb)) + 6 * NearestLevel(Green(Rgb)) +
                     NearestLevel(Blue(Rgb));
    const int Mean = (Red(Rgb) + Green(Rgb) + Blue(Rgb) + 1) / 3;
    const int Grey = GreyStart + std::clamp((Mean - 8 + 5) / 10, 0, 23);
    return Distance(Rgb, Xterm256Rgb(Grey)) < Distance(Rgb, Xterm256Rgb(Cube)) ? Grey : Cube;
}

int NearestPaletteEntry(const TDosColors& Palette, uint32_t Rgb) {
    int Best = 0;
    for (int Entry = 1; Entry < int(Palette.size()); ++Entry)
        if (Distance(Rgb, RgbOf(Palette[size_t(Entry)])) <
            Distance(Rgb, RgbOf(Palette[size_t(Best)])))
            Best = Entry;
    return Best;
}

void WriteUtf8Art(const ExportedArt& Art, TerminalColours Kind, const ExportSink& Sink) {
    ExportBuffer Buffer(Sink);
    std::string& Out = Buffer.Out();
    std::string Foreground, Background, Code;
    const auto Run = [&](const ShownColours& Shown, const std::optional<ShownColours>& Before) {
        // Only the parts whose code changed: two colours may give the same code.
        Code.clear();
        AppendCode(Code, Art, Shown.Foreground, false, Kind);
        const bool NewForeground = !Before || Code != Foreground;
        if (NewForeground) Foreground = Code;
        Code.clear();
        AppendCode(Code, Art, Shown.Background, true, Kind);
        const bool NewBackground = !Before || Code != Background;
        if (NewBackground) Background = Code;
        if (!NewForeground && !NewBackground) return;
        Out += "\033[";
        if (NewForeground) Out += Foreground;
        if (NewForeground && NewBackground) Out += ';';
        if (NewBackground) Out += Background;
        Out += 'm';
    };
    ForEachColourRun(
        Art, Run, [&](uint8_t Byte) { AppendUtf8(Out, CellCharacter(Byte)); },
        [&](int) {
            Out += "\033[0m\n";
            Buffer.Pass();
        });
    Buffer.Flush();
}

std::string PlainArtText(const ExportedArt& Art) {
    std::string Out;
    for (int Row = 1; Row <= Art.Rows; ++Row) {
        const RecMessageLine& Line = (*Art.Image)[size_t(Row)];
        for (int Column = 1; Column <= Art.Columns; ++Column)
            AppendUtf8(Out, CellCharacter(Line[Column].Ch));
        Out.erase(Out.find_last_not_of(' ') + 1);
        Out += '\n';
    }
    return Out;
}
