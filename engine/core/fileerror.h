// Errors of the file layer: the message names the file and the system's reason.
#pragma once

#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
public:
    FileError(const std::string& Action, const std::string& FileName, int ErrorNumber);
};
