// Tests of the Win32 dialogs: the types the file dialogs offer, the name of a new file.
#include "app/win32/win32_user_dialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/windows/wide_text.h"
#include "support/temporary_folder.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

// The dialogs of this thread that are on the screen: the file dialog, and any message box it
// shows over itself.
std::vector<HWND> ShownDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// The type the file dialog's list shows: its combo box cmb1.
std::wstring TypeShown(HWND dialog) {
    wchar_t shown[128] = {};
    GetWindowTextW(GetDlgItem(dialog, 0x470), shown, 128);
    return shown;
}

// A player at the file dialog, driven by a timer of the thread that waits in it: once the
// dialog has the focus, the type it shows is read, the name typed where the focus is and Enter
// pressed (with no name, the dialog is closed). A message box that the dialog then shows over
// itself, or a dialog still open long after, is closed, so that a dialog that refuses the name
// fails the test rather than keeping it waiting.
struct Player {
    static inline std::wstring name;
    static inline std::wstring type;
    static inline int ticks = 0;
    static inline bool typed = false;
    static inline bool closedByForce = false;

    static void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD) {
        constexpr int kPatience = 100;  // ticks of 100 ms
        ++ticks;
        const std::vector<HWND> dialogs = ShownDialogs();
        if (ticks > kPatience || (typed && dialogs.size() > 1)) {
            closedByForce = closedByForce || !dialogs.empty();
            for (HWND dialog : dialogs) {
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            }
            return;
        }
        const HWND focus = GetFocus();
        if (typed || dialogs.size() != 1 || focus == nullptr ||
            GetAncestor(focus, GA_ROOT) != dialogs.front()) {
            return;
        }
        typed = true;
        type = TypeShown(dialogs.front());
        if (name.empty()) {
            PostMessageW(dialogs.front(), WM_CLOSE, 0, 0);
            return;
        }
        SendMessageW(focus, EM_SETSEL, 0, -1);
        for (const wchar_t c : name) {
            PostMessageW(focus, WM_CHAR, c, 0);
        }
        PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(focus, WM_KEYUP, VK_RETURN, 0);
    }

    // Asks with ask, the player typing typedName (none: cancelling).
    template <typename Ask>
    static fs::path Answer(const Ask& ask, const std::wstring& typedName) {
        name = typedName;
        type.clear();
        ticks = 0;
        typed = false;
        closedByForce = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 100, Act);
        const fs::path chosen = ask();
        KillTimer(nullptr, timer);
        return chosen;
    }
    static fs::path ChooseReportFile(const fs::path& startDir, const std::wstring& typedName) {
        return Answer(
            [&startDir] {
                return Win32UserDialogs().ChooseReportFile(startDir, "MissionReport.txt",
                                                           TextFiles());
            },
            typedName);
    }
};

// The report is a new file as often as not: the Save dialog takes a name no file has yet, and
// offers text files.
TEST(Win32UserDialogs, TheSaveDialogTakesTheNameOfANewFile) {
    const TemporaryFolder folder;
    const fs::path chosen = Player::ChooseReportFile(folder.Path(), L"New report.txt");
    EXPECT_TRUE(Player::typed);
    EXPECT_FALSE(Player::closedByForce) << "the dialog did not take the new name";
    EXPECT_EQ(Player::type, L"Text files (*.txt)");
    EXPECT_EQ(chosen.filename().wstring(), L"New report.txt");
    EXPECT_TRUE(!chosen.empty() && fs::equivalent(chosen.parent_path(), folder.Path()))
        << chosen.string();
    EXPECT_FALSE(fs::exists(chosen));

    // A name without an extension comes back as typed: the window gives it the type's.
    EXPECT_EQ(Player::ChooseReportFile(folder.Path(), L"myreport").filename().wstring(),
              L"myreport");
}

TEST(Win32UserDialogs, TheOpenDialogOffersCampaignMissionFiles) {
    const TemporaryFolder folder;
    const fs::path chosen = Player::Answer(
        [&folder] {
            return Win32UserDialogs().ChooseMissionFile(folder.Path(), CampaignMissionFiles());
        },
        L"");
    EXPECT_TRUE(Player::typed);
    EXPECT_EQ(Player::type, L"Campaign mission files (*.mis)");
    EXPECT_EQ(chosen, fs::path());
}

// Whether a window, or one inside it, shows this text, in one line or broken into several.
bool ShowsText(HWND window, const std::wstring& text) {
    struct Search {
        std::wstring text;
        bool found = false;
    } search{text};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) {
            auto* wanted = reinterpret_cast<Search*>(found);
            wchar_t shown[512] = {};
            GetWindowTextW(child, shown, 512);
            std::wstring inOneLine = shown;
            std::replace(inOneLine.begin(), inOneLine.end(), L'\n', L' ');
            wanted->found = wanted->found || (IsWindowVisible(child) && wanted->text == inOneLine);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Long enough to take several lines.
constexpr const wchar_t* kExplanation =
    L"Choose the Utility8 folder that holds Tarvik.ini, inside the simulator's installation "
    L"folder, with the data folder beside it.";

// The folder dialog has its title, and says inside itself what to choose: a window manager may
// cut the title.
TEST(Win32UserDialogs, TheFolderDialogSaysWhatToChoose) {
    static bool shown = false;
    static std::wstring title;
    static int ticks = 0;
    shown = false;
    title.clear();
    ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
        constexpr int kPatience = 100;  // ticks of 100 ms
        const std::vector<HWND> dialogs = ShownDialogs();
        if (dialogs.empty()) {
            return;
        }
        shown = shown || ShowsText(dialogs.front(), kExplanation);
        wchar_t caption[64] = {};
        GetWindowTextW(dialogs.front(), caption, 64);
        title = caption;
        if (shown || ++ticks > kPatience) {
            PostMessageW(dialogs.front(), WM_CLOSE, 0, 0);
        }
    });
    const TemporaryFolder folder;
    Win32UserDialogs dialogs;
    const fs::path chosen = dialogs.ChooseFolder(folder.Path(), "Choose", Narrow(kExplanation));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, L"Choose");
    EXPECT_EQ(chosen, fs::path());
}

}  // namespace
}  // namespace tarvik::test
