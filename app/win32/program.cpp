// The whole run of the Windows program: start-up, the window and its message loop.
#include "app/win32/program.h"

#include <windows.h>

#include "app/win32/win32_main_window.h"

namespace tarvik {

int RunMainWindow(UserDialogs& dialogs, const StartPlaces& places, const StartArguments& given,
                  int showCommand) {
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
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!window.HandleKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return window.ExitStatus().value_or(0);
}

}  // namespace tarvik
