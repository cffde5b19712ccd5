#include "readers.h"

TextPicture ReadTundraDraw(ArtBytes, int) {
    throw FormatError("not read yet");
}
