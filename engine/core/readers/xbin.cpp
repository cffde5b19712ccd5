#include "readers.h"

TextPicture ReadXBin(ArtBytes) {
    throw FormatError("not read yet");
}
