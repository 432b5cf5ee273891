// The window in the Win32 API: its elements, shown as MainWindow tells, their clicks forwarded.
#pragma once

#include <windows.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "app/main_window.h"
#include "app/mission_view.h"
#include "app/user_dialogs.h"
#include "app/win32/window_layout.h"

namespace tarvik {

// The window in the Win32 API (wide-character functions only): builds the elements, shows what
// MainWindow tells it and forwards each click to MainWindow.
class Win32MainWindow final : public MissionView {
  public:
    // The elements' control ids.
    enum Element : int {
        kLabel1 = 101,
        kLabel2,
        kOpenB,
        kTarget,
        kMassageB,
        kReportB,
        kWriteB,
        kHintT,
        kExitB,
    };

    // Makes the window, hidden; places are where the start-up looks for the simulator's
    // Utility8 folder.
    Win32MainWindow(UserDialogs& dialogs, StartPlaces places);
    ~Win32MainWindow() override;
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;

    MainWindow& Main() { return main_; }
    HWND Handle() const { return window_; }
    HWND ButtonOf(MissionButton button) const;
    // The tooltip that shows ltarget's whole caption, once there is one.
    HWND TargetTooltip() const { return tooltip_; }
    // ltarget's caption as it is drawn in its width: shortened around its installation.
    std::wstring ShownTarget() const;
    // The exit status once the workflow has ended the program.
    std::optional<int> ExitStatus() const { return exitStatus_; }

    // Shows the window with the focus where the workflow put it.
    void Show(int showCommand);
    // The keyboard of the window for one queued message: Tab and the arrows move the focus,
    // Space and Enter press the focused button. True when the message was handled.
    bool HandleKeys(MSG& message);

    void SetEnabled(MissionButton button, bool enabled) override;
    void SetTarget(const std::string& caption, const std::string& installation) override;
    void ShowHint(const std::string& text) override;
    void MoveFocus(MissionButton button) override;
    void AcceptDrops(bool accept) override;
    void EndProgram(int exitStatus) override;

  private:
    struct FontDeleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    // The elements, each where the layout puts it.
    void CreateElements(const WindowLayout& layout);
    // The fonts of the elements at a DPI.
    void SetFonts(UINT dpi);
    // The lines and the window's size of a layout.
    void FitTo(const WindowLayout& layout);
    // Fonts, places and the window's size for a new DPI.
    void ApplyDpi(UINT dpi);
    // The etched lines between the rows, which the window draws itself.
    void PaintLines(HDC context) const;
    void Command(int id);
    // Moves the focus to an element (once the window is shown) with the default border.
    void Focus(HWND element);
    // Only the focused button shows the default border; none while the hint has the focus.
    void ShowDefaultOn(HWND focus);
    // The tooltip of the target label, made when the first path is shown.
    void UpdateTooltip();
    // Draws the target label: its caption shortened so that the installation stays visible.
    void DrawTarget(const DRAWITEMSTRUCT& item) const;

    MainWindow main_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HWND focused_ = nullptr;    // the element to focus when the window is next activated
    std::string installation_;  // the folder of the target's installation, none when empty
    Font titleFont_;
    Font messageFont_;
    decltype(WindowLayout::lines) lines_{};
    std::optional<int> exitStatus_;
};

}  // namespace tarvik
