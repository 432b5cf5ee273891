// The start of tarvik.exe: the wide arguments, the places to start in, the window's run.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/start_arguments.h"
#include "app/win32/program.h"
#include "app/win32/win32_user_dialogs.h"
#include "files/user_settings.h"

namespace {

// The folder tarvik.exe lies in, where a player may well have unpacked it beside Tarvik.ini.
std::filesystem::path ProgramFolder() {
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    name.resize(length < name.size() ? length : 0);
    return std::filesystem::path(name).parent_path();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The arguments as wide characters, so a dropped file's non-ASCII name arrives whole.
    const std::vector<std::filesystem::path> arguments(__wargv + (__argc > 0 ? 1 : 0),
                                                       __wargv + __argc);
    tarvik::Win32UserDialogs dialogs;
    const tarvik::StartArguments given = tarvik::ReadStartArguments(arguments);
    std::error_code error;
    const tarvik::StartPlaces places{.currentFolder = std::filesystem::current_path(error),
                                     .programFolder = ProgramFolder(),
                                     .settingsFile = tarvik::SettingsFileLocation(),
                                     .givenFile = given.file};
    return tarvik::RunMainWindow(dialogs, places, given, showCommand);
}
