// The problems shown before a massage: the first few of them, and how many more there are.
#include "usecases/shown_problems.h"

#include <utility>

namespace tarvik {

ShownProblems FirstProblems(std::vector<std::string> problems) {
    ShownProblems shown;
    if (problems.size() > kProblemsShownAtMost) {
        shown.more = problems.size() - kProblemsShownAtMost;
        problems.resize(kProblemsShownAtMost);
    }
    shown.first = std::move(problems);
    return shown;
}

}  // namespace tarvik
