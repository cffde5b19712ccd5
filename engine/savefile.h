// Replacing a file's whole content safely: the new bytes go to a temporary file that takes the
// old one's place only when every byte was written, so a failure leaves the old file as it was.
#pragma once

#include <QByteArray>

#include <string>

// Throws std::runtime_error naming the file and the reason when it cannot be written.
void WriteWholeFile(const std::string& FileName, const QByteArray& Bytes);
