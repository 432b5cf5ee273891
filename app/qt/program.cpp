#include "app/qt/program.h"

#include <QApplication>

#include "app/qt/qt_mission_window.h"

namespace tarvik {

int RunMission(UserDialogs& dialogs, const StartPlaces& places, const StartArguments& given) {
    QtMissionWindow window(dialogs, places);
    if (!window.Workflow().Form_Load()) {
        return Mission::kExitFailure;
    }
    QObject::connect(&window, &QtMissionWindow::ProgramEnded, qApp, &QCoreApplication::exit);
    window.show();
    window.Workflow().TakeStartArguments(given);
    return QApplication::exec();
}

}  // namespace tarvik
