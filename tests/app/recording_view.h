// The recording view: what the workflow last told the window, as a window would show it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/mission_view.h"
#include "app/window_texts.h"

namespace tarvik::test {

// Its buttons start enabled, as a toolkit makes them.
class RecordingView final : public MissionView {
  public:
    void SetEnabled(MissionButton button, bool enabled) override {
        enabled_[static_cast<std::size_t>(button)] = enabled;
    }
    void SetTarget(const std::string& caption, const std::string& installation) override {
        target = caption;
        targetInstallation = installation;
    }
    void ShowHint(const std::string& text) override { hint = text; }
    void MoveFocus(MissionButton button) override { focus = button; }
    void AcceptDrops(bool accept) override { acceptsDrops = accept; }
    void EndProgram(int exitStatus) override { ended = exitStatus; }

    bool Enabled(MissionButton button) const { return enabled_[static_cast<std::size_t>(button)]; }
    // The enabled buttons, the target label and the hint in one line, as the player sees them.
    std::string Shown() const {
        std::string line;
        for (const auto& [button, name] : {std::pair{MissionButton::Open, "Open"},
                                           {MissionButton::Massage, "Massage"},
                                           {MissionButton::Report, "Report"},
                                           {MissionButton::Write, "Write"},
                                           {MissionButton::Exit, "Exit"}}) {
            line += std::string(name) + (Enabled(button) ? "+ " : "- ");
        }
        return line + "| " + target + " | " + hint;
    }

    std::string target = window_text::kTarget;
    std::string targetInstallation;
    std::string hint;
    std::optional<MissionButton> focus;
    bool acceptsDrops = false;
    std::optional<int> ended;

  private:
    std::array<bool, 5> enabled_{true, true, true, true, true};
};

}  // namespace tarvik::test
