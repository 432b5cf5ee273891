// A second floor for the window's start-up: a Qt window showing one line of text, then quit.
// Its text pays for the font database, as every window with text does; it quits after one run of
// the event loop.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Tarvik"));
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
