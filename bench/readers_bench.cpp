// Throughput of each format reader on a generated large file of its format (about 3 MB, a colour
// change every few cells), to hold against the ANSI interpreter's bytes per second
// (bench_processbuffer). Only the Qt-free core is linked.
#include "readers.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

constexpr int Columns = 160;
constexpr int Rows = 10000;

std::string Word(int Value) {
    return std::string{char(Value & 0xFF), char(Value >> 8 & 0xFF)};
}

// Character and attribute pairs of a picture: shades and blocks, the attribute changing every
// one to six cells.
std::string Pairs(int Count) {
    std::mt19937 Random(7);
    std::string Bytes;
    Bytes.reserve(size_t(Count) * 2);
    char Attr = 7;
    for (int Cell = 0, Run = 0; Cell < Count; ++Cell, --Run) {
        if (Run <= 0) {
            Attr = char(Random() & 0xFF);
            Run = int(Random() % 6) + 1;
        }
        Bytes += char(0xB0 + Random() % 4);
        Bytes += Attr;
    }
    return Bytes;
}

std::string BinaryTextFile() {
    return Pairs(Columns * Rows);
}

std::string XBinFile(bool Compressed) {
    std::string File =
        "XBIN\x1A" + Word(Columns) + Word(Rows) + char(16) + char(Compressed ? 4 : 0);
    const std::string Cells = Pairs(Columns * Rows);
    if (!Compressed) return File + Cells;
    // Runs of one to eight cells, each kind of run in turn.
    for (size_t At = 0, Kind = 0; At < Cells.size(); ++Kind) {
        const size_t Count = std::min<size_t>(1 + Kind % 8, (Cells.size() - At) / 2);
        switch (Kind % 4) {
        case 0: // no compression
            File += char(Count - 1);
            File.append(Cells, At, Count * 2);
            break;
        case 1: // one character, several attributes
            File += char(0x40 | (Count - 1));
            File += Cells[At];
            for (size_t I = 0; I < Count; ++I)
                File += Cells[At + 2 * I + 1];
            break;
        case 2: // several characters, one attribute
            File += char(0x80 | (Count - 1));
            File += Cells[At + 1];
            for (size_t I = 0; I < Count; ++I)
                File += Cells[At + 2 * I];
            break;
        default: // one cell repeated
            File += char(0xC0 | (Count - 1));
            File.append(Cells, At, 2);
            break;
        }
        At += Count * 2;
    }
    return File;
}

std::string ArtworxFile() {
    return char(1) + std::string(192, '\x10') + std::string(4096, '\x55') + Pairs(80 * Rows * 2);
}

std::string IceDrawFile() {
    std::string File = "\x04"
                       "1.4" +
                       Word(0) + Word(0) + Word(Columns - 1) + Word(Rows - 1);
    const std::string Cells = Pairs(Columns * Rows);
    for (size_t At = 0; At < Cells.size(); At += 2 * 64) {
        File.append(Cells, At, 2 * 60); // sixty cells, then a run of four
        File += std::string("\x01\x00", 2) + Word(4) + Cells.substr(At, 2);
    }
    return File + std::string(4096, '\x55') + std::string(48, '\x20');
}

std::string TundraDrawFile() {
    std::mt19937 Random(7);
    std::string File = "\x18TUNDRA24";
    for (int Cell = 0; Cell < Columns * Rows;) {
        File += char(6); // both colours, then one character
        File += char(0xB1);
        for (int I = 0; I < 8; ++I)
            File += char(Random() & 0xFF);
        for (int Run = int(Random() % 6); Run > 0; --Run, ++Cell)
            File += char(0xB0 + Random() % 4);
        ++Cell;
    }
    return File;
}

std::string PcBoardFile() {
    std::mt19937 Random(7);
    static const char Hex[] = "0123456789ABCDEF";
    std::string File;
    for (int Row = 0; Row < Rows; ++Row) {
        for (int Column = 1; Column < Columns;) { // 159 characters and a line end a row
            File += std::string("@X") + Hex[Random() % 16] + Hex[Random() % 16];
            for (int Run = int(Random() % 6) + 1; Run > 0 && Column < Columns; --Run, ++Column)
                File += char(0xB0 + Random() % 4);
        }
        File += "\r\n";
    }
    return File;
}

std::string AvatarFile() {
    std::mt19937 Random(7);
    std::string File;
    for (int Row = 0; Row < Rows; ++Row) {
        for (int Column = 1; Column < Columns;) {
            File += "\x16\x01";
            File += char(Random() & 0x7F);
            for (int Run = int(Random() % 6) + 1; Run > 0 && Column < Columns; --Run, ++Column)
                File += char(0xB0 + Random() % 4);
        }
        File += "\r\n";
    }
    return File;
}

template <class Read>
void ReaderThroughput(benchmark::State& State, const std::string& File, Read R) {
    const ArtBytes Art(reinterpret_cast<const uint8_t*>(File.data()), File.size());
    int Height = 0;
    for (auto _ : State) {
        TextPicture Picture = R(Art);
        Height = Picture.Height;
        benchmark::DoNotOptimize(Picture.Cells.data());
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(File.size()));
    State.counters["file_MB"] = double(File.size()) / 1e6;
    State.counters["rows"] = Height;
}

#define READER_BENCHMARK(Name, File, Call)                                                         \
    void Name(benchmark::State& State) {                                                           \
        static const std::string Bytes = File;                                                     \
        ReaderThroughput(State, Bytes, [](ArtBytes Art) { return Call; });                         \
    }                                                                                              \
    BENCHMARK(Name)->Unit(benchmark::kMillisecond)

READER_BENCHMARK(BinaryText, BinaryTextFile(), ReadBinaryText(Art, Columns));
READER_BENCHMARK(XBinPlain, XBinFile(false), ReadXBin(Art));
READER_BENCHMARK(XBinCompressed, XBinFile(true), ReadXBin(Art));
READER_BENCHMARK(Artworx, ArtworxFile(), ReadArtworx(Art));
READER_BENCHMARK(IceDraw, IceDrawFile(), ReadIceDraw(Art));
READER_BENCHMARK(TundraDraw, TundraDrawFile(), ReadTundraDraw(Art, Columns));
READER_BENCHMARK(PcBoard, PcBoardFile(), ReadPcBoard(Art, Columns));
READER_BENCHMARK(Avatar, AvatarFile(), ReadAvatar(Art, Columns));

} // namespace

BENCHMARK_MAIN();
