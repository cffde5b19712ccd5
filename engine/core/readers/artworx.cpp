#include "readers.h"

TextPicture ReadArtworx(ArtBytes) {
    throw FormatError("not read yet");
}
