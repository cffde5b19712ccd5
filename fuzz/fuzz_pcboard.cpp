// Any bytes through the PCBoard reader, whole and a step at a time (fuzzstepping.h).
#include "fuzzstepping.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    CheckSteppedReader(Data, Size, ReadPcBoard, StepPcBoard);
    return 0;
}
