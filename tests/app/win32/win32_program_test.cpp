// Tests of the Win32 program's own loop: Enter on the focused Exit ends it, as key or as IDOK.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/start_arguments.h"
#include "app/win32/program.h"
#include "app/window_texts.h"
#include "files/windows/wide_text.h"
#include "scripted_dialogs.h"
#include "support/case_name.h"
#include "support/sample_install.h"

namespace tarvik::test {
namespace {

// How Enter reaches the window: as the key, which wine's dialog manager turns into a click of
// the focused button, or as the command IDOK, which Windows' dialog manager sends where the
// window names no default button.
using Enter = void (*)(HWND focus);

struct EnterCase {
    const char* name;
    Enter enter;
};

void PrintTo(const EnterCase& enterCase, std::ostream* out) {
    *out << enterCase.name;
}

// A player at the window as it starts, driven by timers of the thread that runs it: Enter on
// the element that has the focus, and, should the window still be there long after, a close
// that ends the program so that the test fails rather than waits.
struct Player {
    static inline Enter enter = nullptr;
    static inline std::wstring focusedText;
    static inline bool closedByForce = false;

    static void CALLBACK PressEnter(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        const HWND focus = GetFocus();
        if (focus == nullptr) {
            return;
        }
        focusedText.assign(static_cast<std::size_t>(GetWindowTextLengthW(focus)), L'\0');
        GetWindowTextW(focus, focusedText.data(), static_cast<int>(focusedText.size()) + 1);
        enter(focus);
    }

    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        if (const HWND window = GetActiveWindow(); window != nullptr) {
            closedByForce = true;
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    }
};

class Win32ProgramEnter : public ::testing::TestWithParam<EnterCase> {};

TEST_P(Win32ProgramEnter, OnTheFocusedExitEndsTheProgram) {
    SampleInstall install;
    ScriptedDialogs dialogs;
    // The end of an earlier window must not end this run before it starts.
    MSG left;
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
    Player::enter = GetParam().enter;
    Player::focusedText.clear();
    Player::closedByForce = false;
    SetTimer(nullptr, 0, 200, Player::PressEnter);
    const UINT_PTR giveUp = SetTimer(nullptr, 0, 5000, Player::GiveUp);
    const std::vector<std::filesystem::path> noArguments;
    EXPECT_EQ(RunMainWindow(dialogs, {.currentFolder = install.StartDir()},
                            ReadStartArguments(noArguments), SW_SHOWNORMAL),
              0);
    KillTimer(nullptr, giveUp);
    EXPECT_EQ(Narrow(Player::focusedText), window_text::kExitB);
    EXPECT_FALSE(Player::closedByForce) << "Enter on Exit left the window open";
    EXPECT_EQ(dialogs.messages, std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Win32ProgramEnter,
    ::testing::Values(EnterCase{"TheKey",
                                [](HWND focus) {
                                    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
                                    PostMessageW(focus, WM_KEYUP, VK_RETURN, 0);
                                }},
                      EnterCase{"TheDialogManagersOk",
                                [](HWND focus) {
                                    PostMessageW(GetAncestor(focus, GA_ROOT), WM_COMMAND, IDOK, 0);
                                }}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
