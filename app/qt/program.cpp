// The whole run of the desktop program inside a QApplication.
#include "app/qt/program.h"

#include <QApplication>

#include "app/qt/qt_main_window.h"

namespace tarvik {

int RunMainWindow(UserDialogs& dialogs, const StartPlaces& places, const StartArguments& given) {
    QtMainWindow window(dialogs, places);
    if (!window.Main().Form_Load()) {
        return MainWindow::kExitFailure;
    }
    QObject::connect(&window, &QtMainWindow::ProgramEnded, qApp, &QCoreApplication::exit);
    window.show();
    window.Main().TakeStartArguments(given);
    return QApplication::exec();
}

}  // namespace tarvik
