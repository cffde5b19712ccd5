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
