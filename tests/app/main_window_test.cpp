#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <map>

#include "app/path_text.h"
#include "app/program.h"
#include "campaign/companion_file.h"
#include "campaign/file_access.h"
#include "campaign/mission_file.h"
#include "sample_install.h"
#include "scripted_dialogs.h"
#include "support/campaign_bytes.h"

namespace tarvik::testing {
namespace fs = std::filesystem;
namespace {

const QString kStartHint = QStringLiteral(
    "Press Open to open a mission (campgn??.mis) file.  When you have opened the mission file "
    "the filename will appear");
const QString kOpenedHint = QStringLiteral(
    "File opened.  Press Massage to alter mission types and altitudes.  You can also press "
    "Generate Report to get a report of mission paramaters before massaging");
const QString kMassagedHint = QStringLiteral(
    "Data massage complete.  Press Write to save the altered mission types and altitudes.  You "
    "can also press Generate Report to get a report of mission paramaters after massaging");
const QString kWrittenHint = QStringLiteral(
    "Write complete.  Press Exit to exit the program.  You can also press Generate Report to get "
    "a report of mission paramaters after massaging");
const QString kPlayerDroppedHint = QStringLiteral(
    "Data massage failed: the player's own flight was dropped, so the file will not be written.  "
    "You can still press Generate Report to see the result of the massage");
const QString kPlayerDroppedMessage = QStringLiteral(
    "Tarvik failed: don't freak - happens sometimes.  Play without tarvik or make a new mission");

// One line that tells everything the player can see change: the enabled state of the five
// buttons, the target label and the hint.
QString Expected(const char* buttons, const QString& target, const QString& hint) {
    return QStringLiteral("%1 | %2 | %3").arg(QLatin1String(buttons), target, hint);
}

QString StartState() {
    return Expected("Open+ Massage- Report- Write- Exit+", QStringLiteral("Target: "), kStartHint);
}
QString OpenedState(const fs::path& file) {
    return Expected("Open- Massage+ Report+ Write- Exit+", ToQString(file), kOpenedHint);
}
QString MassagedState(const fs::path& file) {
    return Expected("Open- Massage- Report+ Write+ Exit+", ToQString(file), kMassagedHint);
}
QString WrittenState(const fs::path& file) {
    return Expected("Open- Massage- Report+ Write- Exit+", ToQString(file), kWrittenHint);
}
QString PlayerDroppedState(const fs::path& file) {
    return Expected("Open- Massage- Report+ Write- Exit+", ToQString(file), kPlayerDroppedHint);
}

// A window started on a sample installation, with scripted dialogs.
class Session {
  public:
    explicit Session(const InstallSettings& settings = InstallSettings())
        : install(settings), window(dialogs, install.StartDir()) {}

    bool Start() {
        const bool started = window.Form_Load();
        window.show();
        return started;
    }
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
    void Open(const fs::path& file) {
        dialogs.openAnswers.push_back(ToQString(file));
        Click("OpenB");
    }
    void ReportTo(const fs::path& file) {
        dialogs.reportAnswers.push_back(ToQString(file));
        Click("ReportB");
    }

    QString State() {
        QString buttons;
        for (const auto& [name, caption] : {std::pair{"OpenB", "Open"},
                                            {"MassageB", "Massage"},
                                            {"ReportB", "Report"},
                                            {"WriteB", "Write"},
                                            {"ExitB", "Exit"}}) {
            buttons += QLatin1String(caption) + (Button(name)->isEnabled() ? u'+' : u'-') + u' ';
        }
        return QStringLiteral("%1| %2 | %3")
            .arg(buttons, window.findChild<QLabel*>("ltarget")->text(),
                 window.findChild<QPlainTextEdit*>("HintT")->toPlainText());
    }

    SampleInstall install;
    ScriptedDialogs dialogs;
    Mission window;
};

std::string FileText(const fs::path& file) {
    const auto bytes = ReadBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

// Guards a test that runs the event loop: a run that does not end by itself fails instead of
// hanging.
constexpr int kRunTimedOut = 99;
void EndRunAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, [] { QCoreApplication::exit(kRunTimedOut); });
}

Mission* VisibleWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Mission*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

class MissionWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The elements stand from the moment the window is made, whatever the start-up reads.
    void showsItsElementsInOrder() {
        Session session;
        session.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&session.window));
        Mission& window = session.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window.objectName(), QStringLiteral("Mission"));

        const std::map<QString, QString> labels{
            {"Label1", "Tarvik"}, {"Label2", "Version 8.1"}, {"ltarget", "Target: "}};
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
            QVERIFY2(window.findChild<QPushButton*>(name), qPrintable(name));
            QCOMPARE(window.findChild<QPushButton*>(name)->text(), text);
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
        const QRect target = window.findChild<QLabel*>("ltarget")->geometry();
        QVERIFY(target.left() > open.right());
        QVERIFY(target.top() < open.bottom() && target.bottom() > open.top());
    }

    void focusStartsAtExitAndFollowsTheCommands() {
        Session session;
        session.window.show();
        QApplication::setActiveWindow(&session.window);
        QVERIFY(QTest::qWaitForWindowActive(&session.window));
        QCOMPARE(QApplication::focusWidget(), session.Button("ExitB"));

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

    void walksFromStartToWritten() {
        Session session;
        const auto original = TwoFlightCampaign();
        const fs::path file = session.install.WriteCampaign(original);
        QVERIFY(session.Start());
        QCOMPARE(session.State(), StartState());

        session.Open(file);
        QCOMPARE(session.dialogs.openStartDirs, QStringList{ToQString(session.install.StartDir())});
        QCOMPARE(session.State(), OpenedState(file));
        QCOMPARE(session.window.OpenCampaign().MissionCount(), 2);

        // The report is there before the massage and changes nothing.
        const fs::path before = session.install.Root() / "before.txt";
        session.ReportTo(before);
        QCOMPARE(session.dialogs.reportStartDirs,
                 QStringList{ToQString(session.install.StartDir())});
        QCOMPARE(session.dialogs.reportProposals, QStringList{QStringLiteral("MissionReport.txt")});
        QVERIFY(FileText(before).starts_with("Player Flight ID :"));
        QCOMPARE(session.State(), OpenedState(file));

        session.Click("MassageB");
        QCOMPARE(session.State(), MassagedState(file));
        QVERIFY(ReadBytes(file) == original);

        session.Click("WriteB");
        QCOMPARE(session.State(), WrittenState(file));
        QVERIFY(ReadBytes(file) == SerializeMissionFile(session.window.OpenCampaign()));
        QVERIFY(ReadBytes(BackupPathFor(file)) == original);

        // After the write only the report still works; the other commands ask nothing.
        session.Click("OpenB");
        session.Click("MassageB");
        session.Click("WriteB");
        const fs::path after = session.install.Root() / "after.txt";
        session.ReportTo(after);
        QVERIFY(FileText(after).starts_with("Player Flight ID :"));
        QCOMPARE(session.State(), WrittenState(file));
        QCOMPARE(session.dialogs.openStartDirs.size(), 1);
        QCOMPARE(session.dialogs.messages, QStringList());
        QCOMPARE(session.dialogs.unexpected, 0);
    }

    void cancelledOpenChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << QString();
        QTest::newRow("preset name kept") << QStringLiteral("*.mis");
    }
    void cancelledOpenChangesNothing() {
        QFETCH(QString, answer);
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        session.dialogs.openAnswers.push_back(answer);
        session.Click("OpenB");
        QCOMPARE(session.State(), StartState());
        QVERIFY(session.window.MissionFile().empty());
        QCOMPARE(session.dialogs.messages, QStringList());

        session.Open(file);
        QCOMPARE(session.State(), OpenedState(file));
    }

    void unreadableCampaignKeepsStart_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("named");
        QTest::newRow("mission file ends early") << 0 << QStringLiteral("campgn01.mis");
        QTest::newRow("companion file missing") << 1 << QStringLiteral("campgn01.dat");
        QTest::newRow("mission file missing") << 2 << QStringLiteral("campgn01.mis");
    }
    void unreadableCampaignKeepsStart() {
        QFETCH(int, fault);
        QFETCH(QString, named);
        Session session;
        auto bytes = TwoFlightCampaign();
        if (fault == 0) {
            bytes.resize(bytes.size() - 10);
        }
        const fs::path file = session.install.WriteCampaign(bytes);
        if (fault == 1) {
            fs::remove(file.parent_path() / "campgn01.dat");
        } else if (fault == 2) {
            fs::remove(file);
        }
        QVERIFY(session.Start());
        session.Open(file);

        QCOMPARE(session.dialogs.messages.size(), 1);
        QVERIFY2(session.dialogs.messages[0].contains(named),
                 qPrintable(session.dialogs.messages[0]));
        QCOMPARE(session.State(), StartState());
        QCOMPARE(session.window.OpenCampaign().MissionCount(), 0);
        QVERIFY(session.window.MissionFile().empty());
    }

    void failedWriteKeepsMassagedStateAndFile() {
        Session session;
        const auto original = TwoFlightCampaign();
        const fs::path file = session.install.WriteCampaign(original);
        QVERIFY(session.Start());
        session.Open(file);
        session.Click("MassageB");
        // A file made read-only meanwhile is refused before anything is written.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
        session.Click("WriteB");

        QCOMPARE(session.dialogs.messages.size(), 1);
        QVERIFY2(session.dialogs.messages[0].contains(QStringLiteral("campgn01.mis")),
                 qPrintable(session.dialogs.messages[0]));
        QCOMPARE(session.State(), MassagedState(file));
        QVERIFY(ReadBytes(file) == original);

        // Once the file may be written again, the player can write it.
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        session.Click("WriteB");
        QCOMPARE(session.State(), WrittenState(file));
    }

    void campaignChangedSinceOpenIsNotWrittenOver() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        session.Open(file);
        session.Click("MassageB");
        // The player flies a mission meanwhile, and the simulator writes the next campaign.
        auto next = TwoFlightCampaign();
        next.back() ^= 1;
        session.install.WriteCampaign(next);
        session.Click("WriteB");

        QCOMPARE(
            session.dialogs.messages,
            QStringList{ToQString(file) + QStringLiteral(": cannot be written: it has changed "
                                                         "since it was opened; open it again")});
        QCOMPARE(session.State(), MassagedState(file));
        QVERIFY(ReadBytes(file) == next);
        QVERIFY(!fs::exists(BackupPathFor(file)));
    }

    void droppedPlayerFlightIsNeverWritten() {
        // Every flight of another squadron is dropped, so the player's escort loses its flight.
        InstallSettings settings;
        settings.dropOdds = 1.0;
        Session session(settings);
        const auto original = PlayerEscortCampaign();
        const fs::path file = session.install.WriteCampaign(original);
        QVERIFY(session.Start());
        session.Open(file);
        session.Click("MassageB");

        QVERIFY2(session.dialogs.messages.contains(kPlayerDroppedMessage),
                 qPrintable(session.dialogs.messages.join(u'\n')));
        QCOMPARE(session.State(), PlayerDroppedState(file));
        session.Click("WriteB");
        QVERIFY(ReadBytes(file) == original);

        const fs::path report = session.install.Root() / "report.txt";
        session.ReportTo(report);
        QVERIFY(fs::exists(report));
        QCOMPARE(session.State(), PlayerDroppedState(file));
    }

    void planeCountFailureEndsTheProgramUnwritten() {
        // Thirteen planes for every mission type: more than a flight can hold.
        InstallSettings settings;
        settings.minPlanes = 13;
        settings.maxPlanes = 13;
        Session session(settings);
        const auto original = TwoFlightCampaign();
        const fs::path file = session.install.WriteCampaign(original);
        QVERIFY(session.Start());
        session.Open(file);
        const auto entriesBefore = FolderEntries(file.parent_path());
        QSignalSpy ended(&session.window, &Mission::EndProgram);
        session.Click("MassageB");

        QCOMPARE(ended.count(), 1);
        QVERIFY(ended.at(0).at(0).toInt() != 0);
        QCOMPARE(session.dialogs.messages.size(), 1);
        QVERIFY2(session.dialogs.messages[0].startsWith("Invalid number of planes for flight"),
                 qPrintable(session.dialogs.messages[0]));
        QVERIFY(ReadBytes(file) == original);
        QCOMPARE(FolderEntries(file.parent_path()), entriesBefore);
    }

    void cancelledReportWritesNothing() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        session.Open(file);
        const auto startEntries = FolderEntries(session.install.StartDir());
        const auto campaignEntries = FolderEntries(file.parent_path());
        const bool reportInCurrentFolder = fs::exists("MissionReport.txt");

        session.dialogs.reportAnswers.push_back(QString());
        session.Click("ReportB");

        QCOMPARE(session.dialogs.reportStartDirs.size(), 1);
        QCOMPARE(FolderEntries(session.install.StartDir()), startEntries);
        QCOMPARE(FolderEntries(file.parent_path()), campaignEntries);
        QCOMPARE(fs::exists("MissionReport.txt"), reportInCurrentFolder);
        QCOMPARE(session.dialogs.messages, QStringList());
        QCOMPARE(session.State(), OpenedState(file));
    }

    void reportNeverReplacesAFileItReads() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        session.Open(file);
        for (const fs::path& read :
             {file, CompanionFilePath(file), session.install.StartDir() / "Tarvik.ini"}) {
            const auto before = ReadBytes(read);
            session.dialogs.messages.clear();
            session.ReportTo(read);

            QCOMPARE(session.dialogs.messages.size(), 1);
            QVERIFY2(session.dialogs.messages[0].contains(QStringLiteral("cannot be written")),
                     qPrintable(session.dialogs.messages[0]));
            QVERIFY(ReadBytes(read) == before);
            QCOMPARE(session.State(), OpenedState(file));
        }
    }

    void dataFolderLiesBesideTheStartFolder_data() {
        QTest::addColumn<QString>("startFolder");
        QTest::newRow("eight characters") << QStringLiteral("Utility8");
        QTest::newRow("seven characters") << QStringLiteral("Tool7ch");
        QTest::newRow("eight characters, nine bytes") << QString::fromUtf8("Überflug");
        QTest::newRow("long name with a blank") << QStringLiteral("Tarvik campaign tools");
    }
    void dataFolderLiesBesideTheStartFolder() {
        QFETCH(QString, startFolder);
        InstallSettings settings;
        settings.startFolderName = startFolder.toStdString();
        Session session(settings);
        QVERIFY2(session.Start(), qPrintable(session.dialogs.messages.join(u'\n')));
        QCOMPARE(session.window.StartDirectory(), session.install.StartDir());
        QCOMPARE(session.window.GameDataDirectory(), session.install.DataDir());
        QCOMPARE(session.State(), StartState());
    }

    void startUpFailureEndsBeforeTheWindow_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("setup file")
            << QStringLiteral("Sim/Utility8/Tarvik.ini") << QStringLiteral("Error # ");
        QTest::newRow("mission-parameter table")
            << QStringLiteral("Sim/data/simpatch/Brenlow.txt") << QStringLiteral("Error # ");
        QTest::newRow("squadron file")
            << QStringLiteral("Sim/data/simpatch/squadron.dat") << QStringLiteral("squadron.dat");
    }
    void startUpFailureEndsBeforeTheWindow() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        SampleInstall install;
        fs::remove(install.Root() / missing.toStdString());
        ScriptedDialogs dialogs;

        EndRunAfter(5000);
        QVERIFY(RunMission(dialogs, install.StartDir()) == Mission::kExitFailure);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].contains(message), qPrintable(dialogs.messages[0]));
    }

    void exitEndsTheRunAtOnce() {
        SampleInstall install;
        ScriptedDialogs dialogs;
        bool exitHadFocus = false;
        QTimer::singleShot(0, qApp, [&] {
            Mission* window = VisibleWindow();
            if (window) {
                auto* exit = window->findChild<QPushButton*>("ExitB");
                exitHadFocus = window->focusWidget() == exit;
                QTest::mouseClick(exit, Qt::LeftButton);
            }
        });
        EndRunAfter(5000);
        QCOMPARE(RunMission(dialogs, install.StartDir()), 0);
        QVERIFY(exitHadFocus);
        QCOMPARE(dialogs.messages, QStringList());
    }

    void pathsCrossWithoutLoss() {
        const QString text = QString::fromUtf8("/tmp/Straße/Łódź 飛行/campgn01.mis");
        QCOMPARE(DisplayName(ToPath(text)), text.toStdString());
        QCOMPARE(ToQString(ToPath(text)), text);

        // A campaign in a folder whose name is not plain ASCII opens and is written in place.
        Session session;
        const fs::path file = WriteSampleCampaign(
            session.install.Root() / fs::path(u8"Kampagne Łódź"), TwoFlightCampaign());
        QVERIFY(session.Start());
        session.Open(file);
        QCOMPARE(session.State(), OpenedState(file));
        QVERIFY(session.window.MissionFile() == file);
    }
};

}  // namespace tarvik::testing

QTEST_MAIN(tarvik::testing::MissionWindowTest)
#include "main_window_test.moc"
