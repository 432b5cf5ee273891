/*
 * Passes the Win32 dialogs, the current directory and the requested show state to the program; an
 * unreadable directory becomes an empty path, not an exception.
 */
#include <windows.h>

#include <filesystem>
#include <system_error>

#include "app/win32/program.h"
#include "app/win32/win32_user_dialogs.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    tarvik::Win32UserDialogs dialogs;
    std::error_code error;
    const std::filesystem::path currentDirectory = std::filesystem::current_path(error);
    return tarvik::RunMission(dialogs, currentDirectory, showCommand);
}
