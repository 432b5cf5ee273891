#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/start_arguments.h"
#include "app/win32/program.h"
#include "app/win32/win32_user_dialogs.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The arguments as wide characters, so a dropped file's non-ASCII name arrives whole.
    const std::vector<std::filesystem::path> arguments(__wargv + (__argc > 0 ? 1 : 0),
                                                       __wargv + __argc);
    tarvik::Win32UserDialogs dialogs;
    std::error_code error;
    const std::filesystem::path currentDirectory = std::filesystem::current_path(error);
    return tarvik::RunMission(dialogs, currentDirectory, tarvik::ReadStartArguments(arguments),
                              showCommand);
}
