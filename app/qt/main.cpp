// The start of the desktop program tarvik: --help and --version, or else the Qt window.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/qt/path_text.h"
#include "app/qt/program.h"
#include "app/qt/qt_user_dialogs.h"
#include "app/start_arguments.h"
#include "files/user_settings.h"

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
                                     ? tarvik::HelpText()
                                     : tarvik::VersionText();
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Qt takes out the options of its own (-style and the like); the rest is Tarvik's.
    QApplication application(argc, argv);
    tarvik::QtUserDialogs dialogs;
    const tarvik::StartArguments given = tarvik::ReadStartArguments(Arguments(argc, argv));
    std::error_code error;
    const tarvik::StartPlaces places{
        .currentFolder = std::filesystem::current_path(error),
        .programFolder = tarvik::ToPath(QCoreApplication::applicationDirPath()),
        .settingsFile = tarvik::SettingsFileLocation(),
        .givenFile = given.file};
    return tarvik::RunMainWindow(dialogs, places, given);
}
