// An environment variable set (or, given no value, unset) while the object lives, then as it was:
// for tests of what the program finds through the environment.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class EnvironmentSetting {
public:
    EnvironmentSetting(const char* Name, const char* Value) : Name(Name) {
        if (const char* Was = std::getenv(Name)) Old = Was;
        if (Value)
            ::setenv(Name, Value, 1);
        else
            ::unsetenv(Name);
    }
    ~EnvironmentSetting() {
        if (Old)
            ::setenv(Name, Old->c_str(), 1);
        else
            ::unsetenv(Name);
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* Name;
    std::optional<std::string> Old;
};
