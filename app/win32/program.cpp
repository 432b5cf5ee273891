// The whole run of the Windows program: start-up, the window and its message loop.
#include "app/win32/program.h"

#include <windows.h>

#include <string>
#include <system_error>

#include "app/win32/win32_main_window.h"
#include "files/user_settings.h"

namespace tarvik {
namespace {

// The folder tarvik.exe lies in, where a player may well have unpacked it beside Tarvik.ini.
std::filesystem::path ProgramFolder() {
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // A length equal to the buffer's size means the path was cut, and 0 that the call failed; the
    // first becomes 0 too, so both give an empty folder, not a wrong one.
    name.resize(length < name.size() ? length : 0);
    return std::filesystem::path(name).parent_path();
}

}  // namespace

StartPlaces ProgramStartPlaces(const std::filesystem::path& givenFile) {
    std::error_code error;
    // With error passed, a current folder that can't be read gives an empty path instead of an
    // exception.
    return {.currentFolder = std::filesystem::current_path(error),
            .programFolder = ProgramFolder(),
            .settingsFile = SettingsFileLocation(),
            .givenFile = givenFile};
}

int RunMainWindow(UserDialogs& dialogs, const StartPlaces& places, const StartArguments& given,
                  int showCommand) {
    // Answered before any window exists, so neither Form_Load nor the message loop runs.
    if (given.request != StartArguments::Request::Window) {
        dialogs.ShowMessage(given.request == StartArguments::Request::Help
                                ? HelpText(AnswerIn::Dialog)
                                : VersionText(AnswerIn::Dialog));
        return 0;
    }
    Win32MainWindow window(dialogs, places);
    if (!window.Main().Form_Load()) {
        return MainWindow::kExitFailure;
    }
    window.Show(showCommand);
    window.Main().TakeStartArguments(given);
    MSG message;
    // Ends on 0, the WM_QUIT that WM_DESTROY posts, and on -1, a failed call that leaves no
    // message to dispatch.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A message the dialog manager took is already dispatched; doing it again would handle the
        // key twice.
        if (!window.HandleKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Without a status set by EndProgram, the run counts as successful.
    return window.ExitStatus().value_or(0);
}

}  // namespace tarvik
