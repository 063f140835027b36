// Test names for the cases of parameterised suites. GoogleTest lists each case with its
// printed value and CTest names the test after that list, so a case type without a PrintTo
// shows as a byte dump that differs from build to build. Each case type has a PrintTo; a suite
// without a name of its own for each case passes PrintedName() as its name printer.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// The case as printed, each run of characters a test name cannot hold made one '_'.
struct PrintedName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        bool gap = false;
        for (const char c : testing::PrintToString(info.param)) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                gap = true;
                continue;
            }
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        }
        return name;
    }
};
