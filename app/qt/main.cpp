/*
 * Starts Qt and hands the program its dialogs and the current directory, which is an empty path
 * when it cannot be read.
 */
#include <QApplication>
#include <filesystem>
#include <system_error>

#include "app/qt/program.h"
#include "app/qt/qt_user_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    tarvik::QtUserDialogs dialogs;
    std::error_code error;
    const std::filesystem::path currentDirectory = std::filesystem::current_path(error);
    return tarvik::RunMission(dialogs, currentDirectory);
}
