// The whole run of the desktop program inside a QApplication.
#pragma once

#include <filesystem>

#include "app/main_window.h"
#include "app/start_arguments.h"
#include "app/user_dialogs.h"

namespace tarvik {

// Where this program's start looks for the Utility8 folder: the folder it was started in, its
// own folder, the player's settings file and the mission file it was given, if any. The
// QApplication must exist.
StartPlaces ProgramStartPlaces(const std::filesystem::path& givenFile = {});

// The whole run of the desktop program inside a QApplication: start-up, the window shown with
// what the program was given, then the window until the player ends it. The exit status is not
// 0 when the start-up or the massage failed.
int RunMainWindow(UserDialogs& dialogs, const StartPlaces& places,
                  const StartArguments& given = {});

}  // namespace tarvik
