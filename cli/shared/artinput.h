// What the renderer is asked to draw, before it is read: the lean path and the full renderer
// take the same files.
#pragma once

#include <optional>
#include <string>

// The file a command line's input names: "file:///…" as file managers name the file to
// thumbnail, its %XX decoded byte for byte; nothing for a URI this does not read (another host, a
// query, a fragment, %00), which Qt's URL reading is left to. Other names are taken as they are.
std::optional<std::string> InputFileName(const std::string& Input);

// Why a file named on the command line is not drawn before it is read: missing, not a regular
// file, or a picture; nothing for a file to read as art.
std::optional<std::string> WhyNotArt(const std::string& Input);
