// The file an input names, and why a file is not drawn before it is read.
#include "artinput.h"
#include "artfile.h"
#include "filekinds.h"

std::optional<std::string> WhyNotArt(const std::string& Input) {
    if (!NameExists(Input)) return "no such file";
    if (!IsRegularFile(Input)) return "not a regular file";
    // Drawn as text it would be a picture of its bytes; the viewer shows it as a picture.
    if (FileListKind(Input) == FileKind::Picture) return "a picture, not text art: not drawn";
    return std::nullopt;
}

namespace {

int HexDigit(char C) {
    return C >= '0' && C <= '9'   ? C - '0'
           : C >= 'a' && C <= 'f' ? C - 'a' + 10
           : C >= 'A' && C <= 'F' ? C - 'A' + 10
                                  : -1;
}

} // namespace

std::optional<std::string> InputFileName(const std::string& Input) {
    if (!Input.starts_with("file://")) return Input;
    if (!Input.starts_with("file:///")) return std::nullopt;
    std::string Name;
    for (size_t I = 7; I < Input.size(); ++I) {
        const char C = Input[I];
        if (C == '?' || C == '#') return std::nullopt;
        if (C != '%') {
            Name += C;
            continue;
        }
        const int High = I + 2 < Input.size() ? HexDigit(Input[I + 1]) : -1;
        const int Low = I + 2 < Input.size() ? HexDigit(Input[I + 2]) : -1;
        if (High < 0 || Low < 0 || (High == 0 && Low == 0)) return std::nullopt;
        Name += char(High * 16 + Low);
        I += 2;
    }
    return Name;
}
