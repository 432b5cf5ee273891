// The start of tarvik.exe: the wide arguments, the places to start in, the window's run.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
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
    const tarvik::StartArguments given = tarvik::ReadStartArguments(arguments);
    return tarvik::RunMainWindow(dialogs, tarvik::ProgramStartPlaces(given.file), given,
                                 showCommand);
}
