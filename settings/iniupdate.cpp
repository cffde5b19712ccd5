// Setting values in an INI text in place, keeping the rest of the file byte for byte.
#include "settingsfile.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && std::isspace(static_cast<unsigned char>(S.front())))
        S.remove_prefix(1);
    while (!S.empty() && std::isspace(static_cast<unsigned char>(S.back())))
        S.remove_suffix(1);
    return S;
}

bool SameName(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) ==
                      std::tolower(static_cast<unsigned char>(Y));
           });
}

struct Line {
    std::string_view Body; // without its line end
    std::string_view End;  // "\n", "\r\n" or empty for a last line without one
};

std::vector<Line> SplitLines(std::string_view Text) {
    std::vector<Line> Lines;
    while (!Text.empty()) {
        const size_t Feed = Text.find('\n');
        const size_t Length = Feed == std::string_view::npos ? Text.size() : Feed;
        size_t BodyLength = Length;
        if (BodyLength > 0 && Text[BodyLength - 1] == '\r') --BodyLength;
        const size_t Next = Feed == std::string_view::npos ? Text.size() : Feed + 1;
        Lines.push_back({Text.substr(0, BodyLength), Text.substr(BodyLength, Next - BodyLength)});
        Text.remove_prefix(Next);
    }
    return Lines;
}

// The section a header line opens, or nothing for other lines.
bool IsHeader(std::string_view Body, std::string_view& Name) {
    const std::string_view T = Trimmed(Body);
    if (T.size() < 2 || T.front() != '[') return false;
    const size_t Close = T.find(']');
    if (Close == std::string_view::npos) return false;
    Name = Trimmed(T.substr(1, Close - 1));
    return true;
}

} // namespace

// The index of the line after which keys missing from the first such section go: its last
// line that is not blank. Lines.size() when the section is not in the text.
size_t InsertionLine(const std::vector<Line>& Lines, std::string_view Section) {
    size_t Header = Lines.size();
    for (size_t I = 0; I < Lines.size(); ++I) {
        std::string_view Name;
        if (!IsHeader(Lines[I].Body, Name)) continue;
        if (Header < Lines.size()) break; // the first section has ended
        if (SameName(Name, Section)) Header = I;
    }
    if (Header == Lines.size()) return Lines.size();
    size_t Last = Header;
    for (size_t I = Header + 1; I < Lines.size(); ++I) {
        std::string_view Name;
        if (IsHeader(Lines[I].Body, Name)) break;
        if (!Trimmed(Lines[I].Body).empty()) Last = I;
    }
    return Last;
}

std::string UpdateIniValues(const std::string& Text, const std::string& Section,
                            const std::vector<std::pair<std::string, std::string>>& Values) {
    const std::vector<Line> Lines = SplitLines(Text);
    std::vector<bool> Found(Values.size(), false);
    std::vector<std::string> Bodies;
    bool Inside = false;
    for (const Line& L : Lines) {
        std::string_view Name;
        std::string Body(L.Body);
        if (IsHeader(L.Body, Name)) {
            Inside = SameName(Name, Section);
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

    const size_t After = InsertionLine(Lines, Section);
    std::string Out;
    for (size_t I = 0; I < Lines.size(); ++I) {
        Out += Bodies[I];
        // A last line without a line end gets one when something follows it.
        Out += Lines[I].End.empty() && !Missing.empty() ? std::string_view("\n") : Lines[I].End;
        if (I == After) Out += Missing;
    }
    if (After == Lines.size() && !Missing.empty())
        Out += (Out.empty() ? "[" : "\n[") + Section + "]\n" + Missing;
    return Out;
}
