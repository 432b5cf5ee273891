// The whole run of the desktop program inside a QApplication.
#include "app/qt/program.h"

#include <QApplication>
#include <system_error>

#include "app/qt/path_text.h"
#include "app/qt/qt_main_window.h"
#include "files/user_settings.h"

namespace tarvik {

StartPlaces ProgramStartPlaces(const std::filesystem::path& givenFile) {
    // With the error code, current_path does not throw when the current folder cannot be read, for
    // instance because it was deleted; currentFolder is then empty and the start goes on.
    std::error_code error;
    return {.currentFolder = std::filesystem::current_path(error),
            .programFolder = ToPath(QCoreApplication::applicationDirPath()),
            .settingsFile = SettingsFileLocation(),
            .givenFile = givenFile};
}

int RunMainWindow(UserDialogs& dialogs, const StartPlaces& places, const StartArguments& given) {
    QtMainWindow window(dialogs, places);
    // Form_Load comes before show, so a failed start-up returns its status without the window
    // appearing or the event loop running.
    if (!window.Main().Form_Load()) {
        return MainWindow::kExitFailure;
    }
    // The status sent with ProgramEnded becomes what exec returns below.
    QObject::connect(&window, &QtMainWindow::ProgramEnded, qApp, &QCoreApplication::exit);
    window.show();
    window.Main().TakeStartArguments(given);
    return QApplication::exec();
}

}  // namespace tarvik
