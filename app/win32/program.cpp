/*
 * Runs start-up, then a message loop that offers each message to the window's keyboard handling
 * before dispatching it; destroying the window posts the quit message that ends the loop.
 */
#include "app/win32/program.h"

#include <windows.h>

#include "app/win32/win32_mission_window.h"

namespace tarvik {

int RunMission(UserDialogs& dialogs, const std::filesystem::path& currentDirectory,
               int showCommand) {
    Win32MissionWindow window(dialogs, currentDirectory);
    if (!window.Workflow().Form_Load()) {
        return Mission::kExitFailure;
    }
    window.Show(showCommand);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.HandleKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return window.ExitStatus().value_or(0);
}

}  // namespace tarvik
