// Writes the desktop's files that list the art types, from the program's table of file kinds:
//   make-desktop-files TEMPLATE.desktop.in OUT.desktop OUT-mime.xml
// The desktop entry is the template with @ART_MIME_TYPES@ replaced; the MIME definition is whole.
#include "filekinds.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool Write(const char* Name, const std::string& Text) {
    std::ofstream Out(Name, std::ios::binary);
    Out << Text;
    return bool(Out.flush());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: make-desktop-files TEMPLATE.desktop.in OUT.desktop OUT-mime.xml\n",
                   stderr);
        return 2;
    }
    std::ifstream In(argv[1], std::ios::binary);
    std::string Entry((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    const std::string Mark = "@ART_MIME_TYPES@";
    const size_t At = Entry.find(Mark);
    if (!In || At == std::string::npos) {
        std::fprintf(stderr, "make-desktop-files: %s holds no %s\n", argv[1], Mark.c_str());
        return 1;
    }
    Entry.replace(At, Mark.size(), ArtMimeTypes());
    return Write(argv[2], Entry) && Write(argv[3], ArtMimeDefinition()) ? 0 : 1;
}
