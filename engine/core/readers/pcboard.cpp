#include "readers.h"

TextPicture ReadPcBoard(ArtBytes, int) {
    throw FormatError("not read yet");
}
