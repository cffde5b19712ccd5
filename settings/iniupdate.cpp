// Setting values in an INI text in place, keeping the rest of the file byte for byte.
#include "filenames.h"
#include "settingsfile.h"

#include <string_view>

namespace {

// The blanks the settings reader skips: no others (a vertical tab or form feed is text to it).
bool IsBlank(char C) {
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && IsBlank(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && IsBlank(S.back()))
        S.remove_suffix(1);
    return S;
}

// Names as the settings reader matches them: ASCII letters without regard to case.
bool SameName(std::string_view A, std::string_view B) {
    return A.size() == B.size() && LowerCaseAscii(std::string(A)) == LowerCaseAscii(std::string(B));
}

struct Line {
    std::string_view Body; // without its line end
    std::string_view End;  // "\n", "\r\n" or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view Text) {
    // Lines end at "\r\n", "\n" or "\r", as the settings reader sees them.
    std::vector<Line> Lines;
    while (!Text.empty()) {
        const size_t Break = Text.find_first_of("\r\n");
        if (Break == std::string_view::npos) {
            Lines.push_back({Text, {}});
            break;
        }
        const size_t EndLength = Text.compare(Break, 2, "\r\n") == 0 ? 2 : 1;
        Lines.push_back({Text.substr(0, Break), Text.substr(Break, EndLength)});
        Text.remove_prefix(Break + EndLength);
    }
    return Lines;
}

// True for a line that opens a section, with the section's name. A "[" line without "]" ends the
// section above it without opening one that can be named, as the settings reader takes it.
bool IsHeader(std::string_view Body, std::string_view& Name) {
    const std::string_view T = Trimmed(Body);
    if (T.empty() || T.front() != '[') return false;
    const size_t Close = T.find(']');
    Name =
        Close == std::string_view::npos ? std::string_view("\n") : Trimmed(T.substr(1, Close - 1));
    return true;
}

// Which lines open sections, with their names (empty for other lines), as the settings reader
// takes them: after a line that is only "[", the reader takes the next line that is not blank for
// the section's name, up to its "]".
struct Layout {
    std::vector<bool> Opens;
    std::vector<std::string_view> Names;
    bool Pending = false; // the text ends in a lone "[" whose name is still to come
};

Layout Classify(const std::vector<Line>& Lines) {
    Layout L;
    bool Swallow = false;
    for (const Line& Each : Lines) {
        std::string_view Name;
        bool Opens = IsHeader(Each.Body, Name);
        if (Swallow && !Trimmed(Each.Body).empty()) {
            // The name runs from here to "]" on this line; without one, no name can match.
            const std::string_view Text = Trimmed(Each.Body);
            const size_t Close = Text.find(']');
            Name = Close == std::string_view::npos ? std::string_view("\n")
                                                   : Trimmed(Text.substr(0, Close));
            Opens = true;
            Swallow = false;
        } else if (Opens && Trimmed(Each.Body) == "[") {
            Swallow = true;
        }
        L.Opens.push_back(Opens);
        L.Names.push_back(Name);
    }
    L.Pending = Swallow;
    return L;
}

// The index of the line after which keys missing from the first such section go: its last
// line that is not blank. Lines.size() when the section is not in the text.
size_t InsertionLine(const std::vector<Line>& Lines, const Layout& L, std::string_view Section) {
    size_t Header = Lines.size();
    for (size_t I = 0; I < Lines.size(); ++I) {
        if (!L.Opens[I]) continue;
        if (Header < Lines.size()) break; // the first section has ended
        if (SameName(L.Names[I], Section)) Header = I;
    }
    if (Header == Lines.size()) return Lines.size();
    size_t Last = Header;
    for (size_t I = Header + 1; I < Lines.size() && !L.Opens[I]; ++I)
        if (!Trimmed(Lines[I].Body).empty()) Last = I;
    return Last;
}

} // namespace

std::string UpdateIniValues(const std::string& Text, const std::string& Section,
                            const std::vector<std::pair<std::string, std::string>>& Values) {
    std::vector<Line> Lines = SplitLines(Text);
    // The reader skips a UTF-8 byte-order mark at the start; it stays in the file, outside the
    // first line's text.
    const std::string_view Mark = "\xEF\xBB\xBF";
    const bool Marked = !Lines.empty() && Lines.front().Body.substr(0, 3) == Mark;
    if (Marked) Lines.front().Body.remove_prefix(3);
    const Layout Sections = Classify(Lines);
    std::vector<bool> Found(Values.size(), false);
    std::vector<std::string> Bodies;
    bool Inside = false;
    for (size_t Index = 0; Index < Lines.size(); ++Index) {
        const Line& L = Lines[Index];
        std::string Body(L.Body);
        if (Sections.Opens[Index]) {
            Inside = SameName(Sections.Names[Index], Section);
        } else if (const size_t Equals = L.Body.find('='); Inside && Equals != L.Body.npos) {
            const std::string_view Key = Trimmed(L.Body.substr(0, Equals));
            for (size_t I = 0; I < Values.size(); ++I)
                if (SameName(Key, Values[I].first)) {
                    Body = std::string(Key) + "=" + Values[I].second;
                    Found[I] = true;
                }
        }
        Bodies.push_back(std::move(Body));
    }
    std::string Missing;
    for (size_t I = 0; I < Values.size(); ++I)
        if (!Found[I]) Missing += Values[I].first + "=" + Values[I].second + "\n";

    const size_t After = InsertionLine(Lines, Sections, Section);
    std::string Out(Marked ? Mark : std::string_view());
    for (size_t I = 0; I < Lines.size(); ++I) {
        Out += Bodies[I];
        // A last line without a line end gets one when something follows it.
        Out += Lines[I].End.empty() && !Missing.empty() ? std::string_view("\n") : Lines[I].End;
        if (I == After) Out += Missing;
    }
    if (After == Lines.size() && !Missing.empty()) {
        // A lone "[" at the end would take the new section's header for its name: a comment
        // line takes that place instead.
        if (Sections.Pending) Out += ";\n";
        Out += (Out.empty() ? "[" : "\n[") + Section + "]\n" + Missing;
    }
    return Out;
}
