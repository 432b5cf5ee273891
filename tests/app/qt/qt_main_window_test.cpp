// Tests of the Qt window's own wiring: its elements, keys, focus, tooltip, drops and start.
#include "app/qt/qt_main_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <map>

#include "app/qt/elided_label.h"
#include "app/qt/path_text.h"
#include "app/qt/program.h"
#include "app/qt/qt_user_dialogs.h"
#include "app/start_arguments.h"
#include "files/file_access.h"
#include "files/safe_file_writer.h"
#include "scripted_dialogs.h"
#include "support/sample_install.h"
#include "tarvik_version.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

// A Qt window started on a sample installation, with scripted dialogs.
struct Session {
    Session() : window(dialogs, {.currentFolder = install.StartDir()}) {}

    bool Start() {
        const bool started = window.Main().Form_Load();
        window.show();
        QApplication::setActiveWindow(&window);
        return started && QTest::qWaitForWindowActive(&window);
    }
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }
    ElidedLabel* Target() { return window.findChild<ElidedLabel*>("ltarget"); }
    // The target label once it shows path.
    ElidedLabel* ShowTarget(const QString& path) {
        window.SetTarget(path.toStdString());
        return Target();
    }
    QString Hint() { return window.findChild<QPlainTextEdit*>("HintT")->toPlainText(); }
    QString Enabled() {
        QStringList enabled;
        for (const char* name : {"OpenB", "MassageB", "ReportB", "WriteB", "ExitB"}) {
            if (Button(name)->isEnabled()) {
                enabled << QLatin1String(name);
            }
        }
        return enabled.join(u' ');
    }
    QString Focused() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    SampleInstall install;
    ScriptedDialogs dialogs;
    QtMainWindow window;
};

// Guards a test that runs the event loop: a run that does not end by itself fails instead of
// hanging.
constexpr int kRunTimedOut = 99;
void EndRunAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, [] { QCoreApplication::exit(kRunTimedOut); });
}

QtMainWindow* VisibleWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QtMainWindow*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

QWidget* ToolTipLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("qtooltip_label")) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

class QtMainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The elements stand from the moment the window is made, whatever the start-up reads.
    void showsItsElementsInOrder() {
        Session session;
        session.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&session.window));
        QtMainWindow& window = session.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window.objectName(), QStringLiteral("Mission"));
        QVERIFY(!window.windowIcon().isNull());

        const std::map<QString, QString> labels{
            {"Label1", "Tarvik"}, {"Label2", "Version " TARVIK_VERSION}, {"ltarget", "Target: "}};
        for (const auto& [name, text] : labels) {
            QVERIFY2(window.findChild<QLabel*>(name), qPrintable(name));
            QCOMPARE(window.findChild<QLabel*>(name)->text(), text);
        }
        const std::map<QString, QString> buttons{{"OpenB", "Open Mission File"},
                                                 {"MassageB", "Massage File"},
                                                 {"ReportB", "Generate Report"},
                                                 {"WriteB", "Write"},
                                                 {"ExitB", "Exit"}};
        for (const auto& [name, text] : buttons) {
            QVERIFY2(session.Button(qPrintable(name)), qPrintable(name));
            QCOMPARE(session.Button(qPrintable(name))->text(), text);
        }
        auto* hint = window.findChild<QPlainTextEdit*>("HintT");
        QVERIFY(hint && hint->isReadOnly());

        auto* title = window.findChild<QLabel*>("Label1");
        QCOMPARE(title->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(title->font().pointSize(), 24);
        const int windowCentre = window.width() / 2;
        QVERIFY(qAbs(title->geometry().center().x() - windowCentre) <= 2);

        // Top to bottom: every row, with a thin line between each two rows.
        std::vector<std::pair<int, QString>> rows;
        for (const char* name :
             {"Label1", "OpenB", "MassageB", "ReportB", "WriteB", "HintT", "ExitB"}) {
            rows.emplace_back(window.findChild<QWidget*>(name)->geometry().center().y(), name);
        }
        for (QFrame* frame : window.findChildren<QFrame*>()) {
            if (frame->frameShape() == QFrame::HLine) {
                rows.emplace_back(frame->geometry().center().y(), QStringLiteral("-"));
            }
        }
        std::sort(rows.begin(), rows.end());
        QStringList order;
        for (const auto& row : rows) {
            order << row.second;
        }
        QCOMPARE(order.join(u' '),
                 QStringLiteral("Label1 - OpenB - MassageB - ReportB - WriteB - HintT - ExitB"));

        // The version at the top right, the target label to the right of its button.
        const QRect version = window.findChild<QLabel*>("Label2")->geometry();
        QVERIFY(version.right() > window.width() - 20);
        QVERIFY(version.top() <= title->geometry().top());
        const QRect open = session.Button("OpenB")->geometry();
        const QRect target = session.Target()->geometry();
        QVERIFY(target.left() > open.right());
        QVERIFY(target.top() < open.bottom() && target.bottom() > open.top());
    }

    void keepsItsNaturalSize() {
        Session session;
        QVERIFY(session.Start());
        const QSize natural = session.window.size();
        QCOMPARE(session.window.minimumSize(), natural);
        QCOMPARE(session.window.maximumSize(), natural);
        // A long path does not widen it.
        session.window.SetTarget(std::string(300, 'x'));
        QApplication::processEvents();
        QCOMPARE(session.window.size(), natural);
    }

    void tabOrderStartsAtExit() {
        Session session;
        QVERIFY(session.Start());
        QCOMPARE(session.Focused(), QStringLiteral("ExitB"));
        QStringList chain;
        QWidget* widget = session.Button("ExitB");
        do {
            if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                chain << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget != session.Button("ExitB"));
        QCOMPARE(chain.join(u' '), QStringLiteral("ExitB OpenB WriteB MassageB ReportB HintT"));
    }

    // Each button reaches its command, and what the workflow shows reaches the elements.
    void buttonsDriveTheMain() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        QCOMPARE(session.Enabled(), QStringLiteral("OpenB ExitB"));
        QVERIFY(session.Hint().startsWith(QStringLiteral("Press Open to open")));

        session.dialogs.openAnswers.push_back(file);
        QTest::mouseClick(session.Button("OpenB"), Qt::LeftButton);
        QCOMPARE(session.Enabled(), QStringLiteral("MassageB ReportB ExitB"));
        QCOMPARE(session.Target()->text(), ToQString(file));
        QVERIFY(session.Hint().startsWith(QStringLiteral("File opened.")));
        QCOMPARE(session.Focused(), QStringLiteral("MassageB"));

        const fs::path report = session.install.Root() / "report.txt";
        session.dialogs.reportAnswers.push_back(report);
        QTest::mouseClick(session.Button("ReportB"), Qt::LeftButton);
        QVERIFY(fs::exists(report));

        QTest::mouseClick(session.Button("MassageB"), Qt::LeftButton);
        QCOMPARE(session.Enabled(), QStringLiteral("ReportB WriteB ExitB"));
        QCOMPARE(session.Focused(), QStringLiteral("WriteB"));

        QTest::mouseClick(session.Button("WriteB"), Qt::LeftButton);
        QCOMPARE(session.Enabled(), QStringLiteral("ReportB ExitB"));
        QVERIFY(session.Hint().startsWith(QStringLiteral("Write complete.")));
        QCOMPARE(session.Focused(), QStringLiteral("ExitB"));
        QVERIFY(fs::exists(BackupPathFor(file)));

        QSignalSpy ended(&session.window, &QtMainWindow::ProgramEnded);
        QTest::mouseClick(session.Button("ExitB"), Qt::LeftButton);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ended.at(0).at(0).toInt(), 0);
        QCOMPARE(session.dialogs.messages, std::vector<std::string>());
    }

    // Enter and Space press the focused button, as on Windows.
    void enterAndSpacePressTheFocusedButton() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        session.dialogs.openAnswers.push_back(file);
        session.Button("OpenB")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(session.Enabled(), QStringLiteral("MassageB ReportB ExitB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(session.Enabled(), QStringLiteral("ReportB WriteB ExitB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(session.Enabled(), QStringLiteral("ReportB ExitB"));
        QCOMPARE(session.dialogs.unexpected, 0);
    }

    void longPathIsElidedInTheMiddle() {
        Session session;
        QVERIFY(session.Start());
        const QString path = QStringLiteral(
            "C:\\Program Files (x86)\\Some Publisher\\First War Flight Simulator "
            "Collection\\campaign\\campgn01.mis");
        ElidedLabel* target = session.ShowTarget(path);
        QCOMPARE(target->text(), path);
        const QString shown = target->ShownText();
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("C:\\Pro")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("campgn01.mis")), qPrintable(shown));
        QVERIFY(target->fontMetrics().horizontalAdvance(shown) <= target->contentsRect().width());
        QVERIFY(target->geometry().right() < session.window.width());

        // A short path is shown whole.
        session.window.SetTarget("C:\\Sim\\campaign\\campgn01.mis");
        QCOMPARE(target->ShownText(), QStringLiteral("C:\\Sim\\campaign\\campgn01.mis"));
    }

    // The tooltip shows the whole path in lines that stay on the screen, never as markup.
    void tooltipWrapsTheWholePath() {
        Session session;
        QVERIFY(session.Start());
        const QString path = QStringLiteral(
            "/home/player/.wine/drive_c/Program Files (x86)/Some Publisher/First War Flight "
            "Simulator Collection/<b>campaign</b>/campgn01.mis");
        ElidedLabel* target = session.ShowTarget(path);
        const QString tip = target->toolTip();
        const QString shown = QTextDocumentFragment::fromHtml(tip).toPlainText();
        QVERIFY2(shown.contains(u'\n'), qPrintable(shown));
        QCOMPARE(QString(shown).remove(u'\n'), path);

        QToolTip::showText(target->mapToGlobal(target->rect().center()), tip, target);
        QWidget* label = nullptr;
        QTRY_VERIFY((label = ToolTipLabel()) != nullptr && label->isVisible());
        const QRect screen = target->screen()->availableGeometry();
        QVERIFY2(screen.contains(label->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(label->x())
                                                                    .arg(label->y())
                                                                    .arg(label->width())
                                                                    .arg(label->height())));
        QVERIFY(label->width() <= session.window.width() + 40);
        QToolTip::hideText();
    }

    // A file dragged from a file manager is opened as Open opens one, and only while Open
    // leads on.
    void droppedFileIsOpened() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ToQString(file))});
        const QPoint centre = session.window.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&session.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&session.window, &drop);
        QTRY_COMPARE(session.Enabled(), QStringLiteral("MassageB ReportB ExitB"));
        QCOMPARE(session.Target()->text(), ToQString(file));
        QCOMPARE(session.Focused(), QStringLiteral("MassageB"));

        QDragEnterEvent again(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&session.window, &again);
        QVERIFY(!again.isAccepted());
        QCOMPARE(session.dialogs.messages, std::vector<std::string>());
    }

    void fileGivenAtStartIsOpened() {
        SampleInstall install;
        const fs::path file = install.WriteCampaign(TwoFlightCampaign());
        ScriptedDialogs dialogs;
        QString shown;
        QTimer::singleShot(0, qApp, [&] {
            if (QtMainWindow* window = VisibleWindow()) {
                shown = window->findChild<ElidedLabel*>("ltarget")->text();
                window->Main().ExitB_Click();
            }
        });
        EndRunAfter(5000);
        QCOMPARE(RunMainWindow(dialogs, {.currentFolder = install.StartDir()},
                               StartArguments{.file = file}),
                 0);
        QCOMPARE(shown, ToQString(file));
        QCOMPARE(dialogs.messages, std::vector<std::string>());
    }

    // The folder dialog starts where it is told and says inside itself what to choose, since a
    // window manager may cut its title.
    void folderDialogSaysWhatToChoose() {
        SampleInstall install;
        QString startedIn;
        QStringList texts;
        QTimer::singleShot(0, qApp, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                startedIn = dialog->directory().absolutePath();
                // Only a label that the dialog's layout holds is given room of its own.
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    if (dialog->layout()->indexOf(label) >= 0 && label->isVisible()) {
                        texts << label->text();
                    }
                }
                dialog->reject();
            }
        });
        QtUserDialogs dialogs;
        QCOMPARE(dialogs.ChooseFolder(install.StartDir(), "Choose", "The one with Tarvik.ini"),
                 fs::path());
        QCOMPARE(startedIn, ToQString(install.StartDir()));
        QVERIFY2(texts.contains(QStringLiteral("The one with Tarvik.ini")),
                 qPrintable(texts.join(u'|')));
    }

    // Answered in a terminal, with no window and no display needed.
    void helpAndVersionArePrinted() {
        for (const auto& [option, text] :
             {std::pair{"--help", HelpText()}, std::pair{"--version", VersionText()}}) {
            QProcess program;
            program.setProgram(QStringLiteral(TARVIK_PROGRAM));
            program.setArguments({QString::fromLatin1(option)});
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            program.setProcessEnvironment(environment);
            program.start();
            QVERIFY(program.waitForFinished(10000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
                     QString::fromStdString(text));
        }
    }

    void startUpFailureEndsBeforeTheWindow() {
        SampleInstall install;
        fs::remove(install.DataDir() / "Brenlow.txt");
        ScriptedDialogs dialogs;
        EndRunAfter(5000);
        QCOMPARE(RunMainWindow(dialogs, {.currentFolder = install.StartDir()}),
                 MainWindow::kExitFailure);
        QCOMPARE(dialogs.messages.size(), 1u);
        QVERIFY(VisibleWindow() == nullptr);
    }

    void exitEndsTheRunAtOnce() {
        SampleInstall install;
        ScriptedDialogs dialogs;
        bool exitHadFocus = false;
        QTimer::singleShot(0, qApp, [&] {
            if (QtMainWindow* window = VisibleWindow()) {
                auto* exit = window->findChild<QPushButton*>("ExitB");
                exitHadFocus = window->focusWidget() == exit;
                QTest::mouseClick(exit, Qt::LeftButton);
            }
        });
        EndRunAfter(5000);
        QCOMPARE(RunMainWindow(dialogs, {.currentFolder = install.StartDir()}), 0);
        QVERIFY(exitHadFocus);
        QCOMPARE(dialogs.messages, std::vector<std::string>());
    }

    void pathsCrossWithoutLoss() {
        const QString text = QString::fromUtf8("/tmp/Straße/Łódź 飛行/campgn01.mis");
        QCOMPARE(DisplayName(ToPath(text)), text.toStdString());
        QCOMPARE(ToQString(ToPath(text)), text);
    }
};

}  // namespace tarvik::test

QTEST_MAIN(tarvik::test::QtMainWindowTest)
#include "qt_main_window_test.moc"
