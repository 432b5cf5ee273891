// What the workflow changes in the window: the buttons, the target, the hint, the focus.
#pragma once

#include <string>

namespace tarvik {

// The five buttons of the window, in the order they stand from top to bottom.
enum class MissionButton { Open, Massage, Report, Write, Exit };

// What the workflow changes in the window. A front end renders each call at once; it decides
// nothing itself. Texts are UTF-8.
class MissionView {
  public:
    virtual ~MissionView() = default;

    virtual void SetEnabled(MissionButton button, bool enabled) = 0;
    // The whole caption of ltarget, and the folder of the campaign's installation it starts
    // with (empty when it lies in none). A front end may show it shortened (ShortenedPath), but
    // keeps it whole.
    virtual void SetTarget(const std::string& caption, const std::string& installation) = 0;
    virtual void ShowHint(const std::string& text) = 0;
    virtual void MoveFocus(MissionButton button) = 0;
    // Whether the window takes a file dragged onto it; where it does not, it refuses the file
    // at the cursor.
    virtual void AcceptDrops(bool accept) = 0;
    // The program is to end now with this exit status, without saving anything.
    virtual void EndProgram(int exitStatus) = 0;
};

}  // namespace tarvik
