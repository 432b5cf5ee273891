// The desktop program's whole start-up, from the places it starts from: the reference files
// read, the window shown, then quit.
// It quits as soon as the event loop has run once; timed against label_window_probe.
#include <QApplication>
#include <QTimer>

#include "app/qt/program.h"
#include "app/qt/qt_user_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const tarvik::StartPlaces places = tarvik::ProgramStartPlaces();
    tarvik::QtUserDialogs dialogs(places.settingsFile.parent_path());
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return tarvik::RunMainWindow(dialogs, places);
}
