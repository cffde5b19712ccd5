// Writes the desktop's files that list the art types, from the program's table of file kinds:
//   make-desktop-files TEMPLATE.desktop.in OUT.desktop OUT-mime.xml OUT.thumbnailer
// The desktop entry is the template with @ART_MIME_TYPES@ replaced; the MIME definition and the
// thumbnailer entry (file managers' previews, drawn by quillomarde-render) are whole.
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
    if (argc != 5) {
        std::fputs("usage: make-desktop-files TEMPLATE.desktop.in OUT.desktop OUT-mime.xml "
                   "OUT.thumbnailer\n",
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
    const std::string Thumbnailer = "[Thumbnailer Entry]\n"
                                    "TryExec=quillomarde-render\n"
                                    "Exec=quillomarde-render --thumbnail %s -o %o %u\n"
                                    "MimeType=" +
                                    ArtMimeTypes() + "\n";
    return Write(argv[2], Entry) && Write(argv[3], ArtMimeDefinition()) &&
                   Write(argv[4], Thumbnailer)
               ? 0
               : 1;
}
