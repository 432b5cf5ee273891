// The start of the desktop program tarvik: --help and --version, or else the Qt window.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qt/program.h"
#include "app/qt/qt_user_dialogs.h"
#include "app/start_arguments.h"

namespace {

std::vector<std::filesystem::path> Arguments(int argc, char* argv[]) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace

int main(int argc, char* argv[]) {
    // Help and the version are printed before Qt starts, so they need no display.
    const tarvik::StartArguments asked = tarvik::ReadStartArguments(Arguments(argc, argv));
    if (asked.request != tarvik::StartArguments::Request::Window) {
        const std::string text = asked.request == tarvik::StartArguments::Request::Help
                                     ? tarvik::HelpText(tarvik::AnswerIn::Terminal)
                                     : tarvik::VersionText(tarvik::AnswerIn::Terminal);
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Qt takes out the options of its own (-style and the like); the rest is Tarvik's.
    QApplication application(argc, argv);
    const tarvik::StartArguments given = tarvik::ReadStartArguments(Arguments(argc, argv));
    const tarvik::StartPlaces places = tarvik::ProgramStartPlaces(given.file);
    tarvik::QtUserDialogs dialogs(places.settingsFile.parent_path());
    return tarvik::RunMainWindow(dialogs, places, given);
}
