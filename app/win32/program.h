// The whole run of the Windows program: start-up, the window and its message loop.
#pragma once

#include <filesystem>

#include "app/main_window.h"
#include "app/start_arguments.h"
#include "app/user_dialogs.h"

namespace tarvik {

// Where this program's start looks for the Utility8 folder: the folder it was started in, the
// folder tarvik.exe lies in, the player's settings file and the mission file it was given, if
// any.
StartPlaces ProgramStartPlaces(const std::filesystem::path& givenFile = {});

// The whole run of the Windows program: start-up, the window shown with what the program was
// given, then the window until the player ends it. A program without a console answers --help
// and --version in a message box. The exit status is not 0 when the start-up or the massage
// failed.
int RunMainWindow(UserDialogs& dialogs, const StartPlaces& places, const StartArguments& given,
                  int showCommand);

}  // namespace tarvik
