#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tarvik::test {

// Names each case of a table by its `name` member.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

}  // namespace tarvik::test
