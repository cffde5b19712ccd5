#include "fileerror.h"

#include <cstring>

FileError::FileError(const std::string& Action, const std::string& FileName, int ErrorNumber)
    : std::runtime_error("Cannot " + Action + " \"" + FileName +
                         "\": " + std::strerror(ErrorNumber)) {}
