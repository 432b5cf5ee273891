// What the window is given on its command line, and the texts of --help and --version.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace tarvik {

// What the window was given on its command line, by a player or by the desktop: dropping a
// file on the program or choosing "Open with" gives it that file.
struct StartArguments {
    enum class Request { Window, Help, Version };
    Request request = Request::Window;
    // The mission file to open at once; empty when none was given.
    std::filesystem::path file;
    // What the window tells the player it could not use; empty when it used everything.
    std::string problem = {};
};

// Reads the arguments that follow the program's name. "--" ends the options, so a file whose
// name starts with "-" can still be given.
StartArguments ReadStartArguments(std::span<const std::filesystem::path> arguments);

// Where the program answers --help and --version: printed in a terminal (tarvik), or shown in
// a dialog's message box by the Windows program, which has no terminal (tarvik.exe). Each names
// its program; the box's paragraphs are single lines, which the box wraps to its own width.
// (Not "MessageBox": windows.h makes that name a macro.)
enum class AnswerIn { Terminal, Dialog };

// The texts of --help and --version.
std::string HelpText(AnswerIn where);
std::string VersionText(AnswerIn where);

// Said when the window is given several files at once, which it never opens.
std::string OneFileAtATime(std::span<const std::filesystem::path> files);

}  // namespace tarvik
