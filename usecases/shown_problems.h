// The problems shown before a massage: the first few of them, and how many more there are.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tarvik {

// No more than a player reads at a glance before a massage, the window's or the command line's;
// check lists them all.
inline constexpr std::size_t kProblemsShownAtMost = 10;

struct ShownProblems {
    std::vector<std::string> first;  // at most kProblemsShownAtMost, in their order
    std::size_t more = 0;            // the problems left out
};

// The first kProblemsShownAtMost of the problems, and the count of the rest.
ShownProblems FirstProblems(std::vector<std::string> problems);

}  // namespace tarvik
