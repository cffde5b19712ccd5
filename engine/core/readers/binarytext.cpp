#include "readers.h"

TextPicture ReadBinaryText(ArtBytes, int) {
    throw FormatError("not read yet");
}
