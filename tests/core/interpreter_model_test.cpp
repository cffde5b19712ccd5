// Random streams of text, line ends and every control sequence the interpreter knows, fed to a
// screen of their own and to a model written straight from the rules (a plain grid of cells,
// nothing shared with the interpreter's code): the cells, their exact colours, the cursor, the
// attribute and the picture's size must agree after every stream, with byte 9 read as a move and
// as a glyph.
#include "core_fixture.h"

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

struct ModelCell {
    uint8_t Ch = 0, Attr = 0;
    uint32_t Fg = 0, Bg = 0; // exact colours: 0x1RRGGBB, or 0 for the attribute's

    bool operator==(const ModelCell&) const = default;
};

void PrintTo(const ModelCell& C, std::ostream* Out) {
    *Out << "'" << int(C.Ch) << "' attr " << int(C.Attr) << std::hex << " fg " << C.Fg << " bg "
         << C.Bg << std::dec;
}

// The stream as text to read in a failure: ESC as \e, line ends and tabs escaped.
std::string Readable(const std::string& Stream) {
    std::string S;
    for (const char C : Stream)
        S += C == '\033' ? "\\e"
             : C == '\r' ? "\\r"
             : C == '\n' ? "\\n"
             : C == '\t' ? "\\t"
                         : std::string(1, C);
    return S;
}

using Row = std::vector<ModelCell>; // columns 1..Width at 0..Width-1

// One piece of a stream: a byte, or a control sequence with its parameters (-1: left empty).
struct Token {
    char Byte = 0;
    char Final = 0;
    std::vector<int64_t> Params;
};

class Model {
public:
    Model(int Width, bool TabIsGlyph)
        : Width(Width), TabIsGlyph(TabIsGlyph), Rows(2, Row(size_t(Width))) {}

    bool Feed(const Token& T) {    // true: the stream stops
        if (CursorRow > LastRow) { // the row upkeep before every byte
            LastRow = CursorRow;
            Rows.resize(size_t(LastRow) + 1, Row(size_t(Width)));
        }
        if (T.Final) {
            Sequence(T);
            return false;
        }
        switch (T.Byte) {
        case '\n':
            if (CursorRow == 5000) return true;
            ++CursorRow;
            Column = 1;
            break;
        case '\r': Column = 1; break;
        case '\t':
            if (TabIsGlyph)
                Put('\t');
            else
                Goto(Column + 8, CursorRow);
            break;
        default: Put(uint8_t(T.Byte)); break;
        }
        return false;
    }

    void End() {
        if (!BeforeClear) return;
        std::tie(Rows, LastRow, CursorRow, Column) = *BeforeClear;
        BeforeClear.reset();
    }

    void Expect(const TAnsiScreen& Screen, const std::string& Stream) const {
        ASSERT_EQ(Screen.FLastRow, LastRow) << Stream;
        ASSERT_EQ(Screen.BufferLength(), int(Rows.size())) << Stream;
        ASSERT_EQ(std::tie(Screen.FRow, Screen.FCol), std::tie(CursorRow, Column)) << Stream;
        ASSERT_EQ(Screen.FAttr, Attr) << Stream;
        ASSERT_EQ(Screen.FColours, (CellColours{Fg, Bg})) << Stream;
        for (int R = 1; R <= LastRow; ++R)
            for (int C = 1; C <= Width; ++C) {
                const Cell Got = Screen.FImage[size_t(R)][C];
                const CellColours Own = Screen.FImage[size_t(R)].ColoursAt(C);
                ASSERT_EQ((ModelCell{Got.Ch, Got.Attr, Own.Foreground, Own.Background}), At(R, C))
                    << "row " << R << " column " << C << " of " << Stream;
            }
    }

private:
    const int Width;
    const bool TabIsGlyph;
    std::vector<Row> Rows;
    int LastRow = 1, CursorRow = 1, Column = 1, SavedX = 0, SavedY = 0;
    uint8_t Attr = 7;
    uint32_t Fg = 0, Bg = 0;
    bool FgByT = false, BgByT = false; // set by ESC[1;R;G;Bt, ESC[0;R;G;Bt: ended by SGR 1, 5
    std::optional<std::tuple<std::vector<Row>, int, int, int>> BeforeClear;

    ModelCell& At(int R, int C) { return Rows[size_t(R)][size_t(C - 1)]; }
    const ModelCell& At(int R, int C) const { return Rows[size_t(R)][size_t(C - 1)]; }
    ModelCell Blank() const { return {' ', Attr, Fg, Bg}; }
    void Drawn() { BeforeClear.reset(); }

    void Goto(int64_t X, int64_t Y) {
        Column = int(std::clamp<int64_t>(X, 1, Width));
        CursorRow = int(std::clamp<int64_t>(Y, 1, 5000)); // any row of the screen
    }

    void Put(uint8_t Ch) {
        Drawn();
        At(CursorRow, Column) = {Ch, Attr, Fg, Bg};
        if (Column < Width) {
            ++Column;
        } else if (CursorRow < 5000) {
            Column = 1;
            ++CursorRow;
            if (Rows.size() <= 5000) Rows.emplace_back(size_t(Width));
        }
    }

    static int64_t Param(const Token& T, size_t I) {
        return I < T.Params.size() && T.Params[I] > 0 ? T.Params[I] : 0;
    }
    int64_t Coordinate(int64_t N) const { return Width > 160 ? N : N % 256; }
    static int64_t OneIfZero(int64_t N) { return N == 0 ? 1 : N; }
    int64_t Count(const Token& T) const { return OneIfZero(Coordinate(Param(T, 0))); }

    void BlankCells(int R, int From, int To) {
        for (int C = From; C <= To; ++C)
            At(R, C) = Blank();
    }
    void BlankRow(int R) { BlankCells(R, 1, Width); }

    void Sequence(const Token& T) {
        const int64_t P0 = Param(T, 0);
        switch (T.Final) {
        case 'A': Goto(Column, std::max<int64_t>(CursorRow - OneIfZero(P0), 1)); break;
        case 'B': Goto(Column, CursorRow + Count(T)); break;
        case 'C': {
            int64_t To = Column + OneIfZero(P0);
            if (To > Width) {
                To -= Width;
                ++CursorRow;
            }
            Goto(To, CursorRow);
            break;
        }
        case 'D': Goto(std::max<int64_t>(Column - OneIfZero(P0), 1), CursorRow); break;
        case 'H':
        case 'f': Goto(OneIfZero(Coordinate(Param(T, 1))), OneIfZero(Coordinate(P0))); break;
        case 's':
            SavedX = Column;
            SavedY = CursorRow;
            break;
        case 'u': Goto(SavedX, SavedY); break;
        case 'K':
            Drawn();
            BlankCells(CursorRow, P0 == 1 || P0 == 2 ? 1 : Column, P0 == 1 ? Column : Width);
            break;
        case 'J': EraseInDisplay(P0); break;
        case 'X':
            Drawn();
            BlankCells(CursorRow, Column, int(std::min<int64_t>(Column + Count(T) - 1, Width)));
            break;
        case 'L': InsertRows(Count(T)); break;
        case 'M': DeleteRows(Count(T)); break;
        case '@': InsertCells(Count(T)); break;
        case 'P': DeleteCells(Count(T)); break;
        case 'm': Sgr(T.Params); break;
        case 't':
            if (T.Params.size() >= 4 && (P0 == 0 || P0 == 1)) {
                (P0 ? Fg : Bg) = Rgb(Param(T, 1), Param(T, 2), Param(T, 3));
                (P0 ? FgByT : BgByT) = true;
            }
            break;
        }
    }

    void EraseInDisplay(int64_t Mode) {
        if (Mode == 2) {
            if (!BeforeClear) BeforeClear = std::tuple(Rows, LastRow, CursorRow, Column);
            Rows.assign(2, Row(size_t(Width)));
            LastRow = CursorRow = Column = 1;
            return;
        }
        if (Mode > 1) return;
        Drawn();
        if (Mode == 0) {
            BlankCells(CursorRow, Column, Width);
            for (int R = CursorRow + 1; R <= LastRow; ++R)
                BlankRow(R);
        } else {
            for (int R = 1; R < CursorRow; ++R)
                BlankRow(R);
            BlankCells(CursorRow, 1, Column);
        }
    }

    void InsertRows(int64_t N) {
        Drawn();
        const int Last = int(std::min<int64_t>(LastRow + N, 5000));
        if (int(Rows.size()) < Last + 1) Rows.resize(size_t(Last) + 1, Row(size_t(Width)));
        for (int R = Last; R >= CursorRow + N; --R)
            Rows[size_t(R)] = Rows[size_t(R - N)];
        for (int R = CursorRow; R <= std::min<int64_t>(CursorRow + N - 1, Last); ++R)
            BlankRow(R);
        LastRow = Last;
    }

    void DeleteRows(int64_t N) {
        Drawn();
        const int Deleted = int(std::min<int64_t>(N, LastRow - CursorRow + 1));
        for (int R = CursorRow; R <= LastRow - Deleted; ++R)
            Rows[size_t(R)] = Rows[size_t(R + Deleted)];
        for (int R = LastRow - Deleted + 1; R <= LastRow; ++R)
            BlankRow(R);
    }

    void InsertCells(int64_t N) {
        Drawn();
        for (int C = Width; C >= Column + N; --C)
            At(CursorRow, C) = At(CursorRow, C - int(N));
        BlankCells(CursorRow, Column, int(std::min<int64_t>(Column + N - 1, Width)));
    }

    void DeleteCells(int64_t N) {
        Drawn();
        for (int C = Column; C + N <= Width; ++C)
            At(CursorRow, C) = At(CursorRow, C + int(N));
        BlankCells(CursorRow, int(std::max<int64_t>(Width - N + 1, Column)), Width);
    }

    static uint32_t Rgb(int64_t R, int64_t G, int64_t B) {
        const auto L = [](int64_t V) { return uint32_t(std::min<int64_t>(V, 255)); };
        return 0x1000000 | L(R) << 16 | L(G) << 8 | L(B);
    }

    // ANSI colour order (black, red, green, yellow, blue, magenta, cyan, white) to the
    // attribute's.
    static uint8_t AttrColour(int64_t Ansi) {
        static constexpr uint8_t Map[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        return Map[Ansi & 7];
    }

    void Sgr(std::vector<int64_t> P) {
        for (int64_t& V : P)
            V = std::max<int64_t>(V, 0);
        for (size_t I = 0; I < P.size(); ++I) {
            const int64_t V = P[I];
            const size_t Left = P.size() - I - 1;
            if ((V == 38 || V == 48) && Left >= 2 && P[I + 1] == 5) {
                const int64_t N = std::min<int64_t>(P[I + 2], 255);
                uint32_t& Exact = V == 38 ? Fg : Bg;
                Exact = 0;
                (V == 38 ? FgByT : BgByT) = false;
                if (N < 16) {
                    const uint8_t Index = uint8_t(AttrColour(N) | (N & 8));
                    Attr = V == 38 ? uint8_t((Attr & 0xF0) | Index)
                                   : uint8_t((Attr & 0x0F) | Index << 4);
                } else if (N < 232) {
                    static constexpr int64_t Level[6] = {0, 95, 135, 175, 215, 255};
                    Exact = Rgb(Level[(N - 16) / 36], Level[(N - 16) / 6 % 6], Level[(N - 16) % 6]);
                } else {
                    Exact = Rgb(8 + 10 * (N - 232), 8 + 10 * (N - 232), 8 + 10 * (N - 232));
                }
                I += 2;
            } else if ((V == 38 || V == 48) && Left >= 4 && P[I + 1] == 2) {
                (V == 38 ? Fg : Bg) = Rgb(P[I + 2], P[I + 3], P[I + 4]);
                (V == 38 ? FgByT : BgByT) = false;
                I += 4;
            } else if (V == 0) {
                Attr = 7;
                Fg = Bg = 0;
                FgByT = BgByT = false;
            } else if (V == 1) {
                Attr |= 0x08;
                if (FgByT) {
                    Fg = 0;
                    FgByT = false;
                }
            } else if (V == 5) {
                Attr |= 0x80;
                if (BgByT) {
                    Bg = 0;
                    BgByT = false;
                }
            } else if (V == 7) {
                Attr = uint8_t((Attr & 0x80) | (Attr & 7) << 4 | (Attr >> 4 & 7));
                std::swap(Fg, Bg);
                std::swap(FgByT, BgByT);
            } else if (V >= 30 && V <= 37) {
                Attr = uint8_t((Attr & 0xF8) | AttrColour(V - 30));
                Fg = 0;
                FgByT = false;
            } else if (V >= 40 && V <= 47) {
                Attr = uint8_t((Attr & 0x8F) | AttrColour(V - 40) << 4);
                Bg = 0;
                BgByT = false;
            }
        }
    }
};

// Random streams, mostly within a few screens, with sequences of every kind and parameters at and
// beyond their limits.
class StreamMaker {
public:
    explicit StreamMaker(unsigned Seed) : Random(Seed) {}

    std::vector<Token> Make(size_t Length) {
        std::vector<Token> Tokens;
        while (Tokens.size() < Length) {
            const unsigned Kind = Pick(20);
            if (Kind < 8)
                Tokens.push_back({char(Pick(3) ? 'a' + Pick(26) : 0xB0 + Pick(48)), 0, {}});
            else if (Kind < 10)
                Tokens.push_back({"\r\n\t" [Pick(3)], 0, {}});
            else
                Tokens.push_back(Sequence());
        }
        return Tokens;
    }

    static std::string Text(const std::vector<Token>& Tokens) {
        std::string S;
        for (const Token& T : Tokens) {
            if (!T.Final) {
                S += T.Byte;
                continue;
            }
            S += "\033[";
            for (size_t I = 0; I < T.Params.size(); ++I) {
                if (I) S += ';';
                if (T.Params[I] >= 0) S += std::to_string(T.Params[I]);
            }
            S += T.Final;
        }
        return S;
    }

private:
    std::mt19937 Random;
    unsigned Pick(unsigned N) { return unsigned(Random() % N); }

    int64_t Number() {
        static constexpr int64_t Values[] = {-1, 0,  1,  2,  3,   5,   10, 25,
                                             40, 79, 80, 81, 255, 256, 300};
        // In some streams, a row at or past the row limit (taken whole only above 160 columns).
        static constexpr int64_t Far[] = {4999, 5000, 5001, 9000};
        if (Pick(1000) == 0) return Far[Pick(std::size(Far))];
        return Values[Pick(std::size(Values))];
    }
    int64_t Level() { return Pick(8) ? Pick(256) : 256 + Pick(1000); }

    Token Sequence() {
        static constexpr char Finals[] = "ABCDHfsuKJXLM@Pmmmmtt";
        Token T{0, Finals[Pick(sizeof Finals - 1)], {}};
        if (T.Final == 'm')
            T.Params = SgrParams();
        else if (T.Final == 't')
            for (unsigned I = 0, N = Pick(7); I < N; ++I)
                T.Params.push_back(I == 0 ? int64_t(Pick(3)) : Level());
        else if (T.Final == 'J' || T.Final == 'K')
            T.Params = Pick(3) ? std::vector<int64_t>{int64_t(Pick(4))} : std::vector<int64_t>{};
        else
            for (unsigned I = 0, N = Pick(3); I < N; ++I)
                T.Params.push_back(Number());
        // A trailing empty parameter is no parameter: the model is given none.
        while (!T.Params.empty() && T.Params.back() < 0)
            T.Params.pop_back();
        return T;
    }

    std::vector<int64_t> SgrParams() {
        std::vector<int64_t> P;
        for (unsigned I = 0, N = 1 + Pick(4); I < N; ++I) {
            switch (Pick(6)) {
            case 0:
                P.insert(P.end(), {Pick(2) ? 38 : 48, 2, Level(), Level()});
                if (Pick(4)) P.push_back(Level()); // or cut short
                break;
            case 1:
                P.insert(P.end(), {Pick(2) ? 38 : 48, 5});
                if (Pick(4)) P.push_back(Pick(4) ? Pick(256) : Level());
                break;
            case 2: P.push_back(Pick(2) ? 38 : 48); break;
            default: {
                static constexpr int64_t Codes[] = {-1, 0,  1,  5,  7,  22, 30, 31, 33,
                                                    37, 39, 40, 41, 44, 47, 49, 90, 100};
                P.push_back(Codes[Pick(std::size(Codes))]);
            }
            }
        }
        return P;
    }
};

TEST(InterpreterModel, RandomStreamsAgreeWithTheModel) {
    for (const int Width : {40, 80, 200}) {
        for (unsigned Seed = 1; Seed <= 400; ++Seed) {
            StreamMaker Maker(Seed * 7919 + unsigned(Width));
            const std::vector<Token> Tokens = Maker.Make(250);
            const std::string Stream = StreamMaker::Text(Tokens);
            const bool TabIsGlyph = Seed % 2 == 0;
            Model M(Width, TabIsGlyph);
            for (const Token& T : Tokens)
                if (M.Feed(T)) break;
            M.End();

            TAnsiScreen Screen;
            Screen.FWidth = uint16_t(Width);
            Screen.FTabIsGlyph = TabIsGlyph;
            Screen.FImage.SetRowWidth(std::max(MaxColumns, Width));
            Screen.ProcessBuffer(reinterpret_cast<const uint8_t*>(Stream.data()), Stream.size());
            Screen.EndOfStream();
            M.Expect(Screen, "stream " + std::to_string(Seed) + " at width " +
                                 std::to_string(Width) + (TabIsGlyph ? ", TAB a glyph: " : ": ") +
                                 Readable(Stream));
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

} // namespace
