// Tests of files without read permission, which root could read all the same.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

// Runs the body without the right to read files that have no read permission, even as root.
class WithoutReadRights {
public:
    WithoutReadRights() {
        if (::geteuid() == 0) Dropped = ::seteuid(65534) == 0;
    }
    ~WithoutReadRights() {
        if (Dropped) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }

private:
    bool Dropped = false;
};
