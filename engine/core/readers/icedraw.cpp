#include "readers.h"

TextPicture ReadIceDraw(ArtBytes) {
    throw FormatError("not read yet");
}
