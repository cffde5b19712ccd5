#include "readers.h"

TextPicture ReadAvatar(ArtBytes, int) {
    throw FormatError("not read yet");
}
