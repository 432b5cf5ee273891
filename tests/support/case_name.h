// The names of a table's cases in GoogleTest: each case's `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tarvik::test {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

}  // namespace tarvik::test
