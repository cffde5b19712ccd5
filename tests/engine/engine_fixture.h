// Shared helpers of the engine tests: an engine to feed bytes to, files in a temporary folder, and
// the SAUCE records of saucemaker.h.
#pragma once

#include "../core/saucemaker.h"
#include "../core/tempfolder.h"
#include "tansiscreenpaintbox.h"

#include <QFont>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

// Refusals as a failed test shows them.
inline void PrintTo(const NotRefused&, std::ostream* Out) {
    *Out << "not refused";
}
inline void PrintTo(const KindNotShown& Refusal, std::ostream* Out) {
    *Out << "a kind not shown (" << int(Refusal.Kind) << ")";
}
inline void PrintTo(const ReaderRefused& Refusal, std::ostream* Out) {
    *Out << "the reader refused: " << Refusal.Reason;
}
inline void PrintTo(const NotARegularFile&, std::ostream* Out) {
    *Out << "not a regular file";
}
inline std::string Why(const LoadRefusal& Refusal) {
    return testing::PrintToString(Refusal);
}

class EngineTest : public testing::Test {
protected:
    QFont Font;
    TANSIPaintbox Box{&Font};

    // Feeds the bytes as one block; the result of ProcessBuffer.
    bool Feed(std::string_view Bytes) {
        return Box.ProcessBuffer(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
    }
    const Cell& At(int Row, int Column) const { return Box.FImage.at(Row)[Column]; }
};
