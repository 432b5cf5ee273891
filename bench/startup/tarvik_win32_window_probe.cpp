// tarvik.exe's whole start-up, from the places it starts from: the reference files read, the
// window shown, then quit.
// It quits as soon as the message loop has run once; timed against the themed button of
// button_win32_window_probe.
// The window is left for the end of the process to take away, as the floors leave theirs:
// closing it is no part of the start.
#include <windows.h>

#include "app/win32/program.h"
#include "app/win32/win32_main_window.h"
#include "app/win32/win32_user_dialogs.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    tarvik::Win32UserDialogs dialogs;
    auto* window = new tarvik::Win32MainWindow(dialogs, tarvik::ProgramStartPlaces());
    if (!window->Main().Form_Load()) {
        return 1;
    }
    window->Show(showCommand);
    PostQuitMessage(0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window->HandleKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
