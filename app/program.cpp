/*
 * Shows the window only after Form_Load has succeeded, then runs Qt's event loop, which the
 * window's EndProgram signal ends with its exit status.
 */
#include "app/program.h"

#include <QApplication>

#include "app/main_window.h"

namespace tarvik {

int RunMission(UserDialogs& dialogs, const std::filesystem::path& currentDirectory) {
    Mission window(dialogs, currentDirectory);
    if (!window.Form_Load()) {
        return Mission::kExitFailure;
    }
    QObject::connect(&window, &Mission::EndProgram, qApp, &QCoreApplication::exit);
    window.show();
    return QApplication::exec();
}

}  // namespace tarvik
