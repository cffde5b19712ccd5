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
#include <string>
#include <string_view>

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
