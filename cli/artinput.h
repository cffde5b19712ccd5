// What the renderer is asked to draw, before it is read: the lean path and the full renderer
// take the same files.
#pragma once

#include <optional>
#include <string>

// Why a file named on the command line is not drawn before it is read: missing, not a regular
// file, or a picture; nothing for a file to read as art.
std::optional<std::string> WhyNotArt(const std::string& Input);
