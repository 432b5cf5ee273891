// Tests of the Qt window's own wiring: its elements, keys, focus, tooltip, drops and start.
#include "app/qt/qt_main_window.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <functional>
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
#include "support/temporary_folder.h"
#include "tarvik_version.h"

namespace tarvik::test {
namespace fs = std::filesystem;
namespace {

// A Qt window started on a sample installation, with scripted dialogs.
struct Session {
    // The members are built in the order they are declared, not as listed here: install, dialogs,
    // window. The window takes both of the others in its constructor, so it must stay the last one
    // declared; it is then also the first one destroyed.
    Session() : window(dialogs, {.currentFolder = install.StartDir()}) {}

    // Loads first and shows afterwards, even when loading fails, and reports success just when the
    // load succeeded and the window became active. The wait matters for the focus checks: while no
    // window of the application is active, QApplication::focusWidget() is null and Focused()
    // returns an empty string.
    bool Start() {
        const bool started = window.Main().Form_Load();
        window.show();
        QApplication::setActiveWindow(&window);
        return started && QTest::qWaitForWindowActive(&window);
    }
    // Looks the button up by object name and gives null when there is none of that name and type.
    // Enabled() uses the result unchecked, so renaming a button means changing its list too.
    QPushButton* Button(const char* name) { return window.findChild<QPushButton*>(name); }
    ElidedLabel* Target() { return window.findChild<ElidedLabel*>("ltarget"); }
    // The target label once it shows path, of a campaign in installation (none when empty).
    ElidedLabel* ShowTarget(const QString& path, const QString& installation = {}) {
        // toStdString() gives UTF-8, so a path with letters beyond ASCII reaches SetTarget as
        // UTF-8 bytes.
        window.SetTarget(path.toStdString(), installation.toStdString());
        return Target();
    }
    QString Hint() { return window.findChild<QPlainTextEdit*>("HintT")->toPlainText(); }
    // The names of the enabled buttons in the fixed order of the list below, parted by spaces, so
    // one string comparison checks all five buttons at once. With just Open and Exit enabled it
    // gives "OpenB ExitB".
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
// Call it before the run starts, since the run blocks its caller. The timer fires inside the event
// loop and makes it return 99, which the caller's comparison with the expected exit code then
// rejects.
void EndRunAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, qApp, [] { QCoreApplication::exit(kRunTimedOut); });
}

// Finds the window that RunMainWindow makes for itself, to which a test has no handle. Hidden
// top-level widgets are listed by Qt as well, hence the check of isVisible(). Null means that no
// such window is showing.
QtMainWindow* VisibleWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<QtMainWindow*>(widget); window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// QToolTip gives no access to its label, so it is found by the object name Qt gives it. The label
// may be found while hidden, so the caller has to check its visibility as well.
QWidget* ToolTipLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("qtooltip_label")) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace

// Qt Test runs the private slots one after another on a single object of this class. settings_ is
// therefore shared by the tests, while those that need an installation or a window make their own.
// A helper such as TarvikSettings() has to stay outside the slots section, or it would be taken
// for a test.
class QtMainWindowTest : public QObject {
    Q_OBJECT

    // The folder of Tarvik's settings for Qt's dialogs, of the tests' own.
    fs::path TarvikSettings() const { return settings_.Path() / "tarvik"; }

    // Tarvik's settings folder lies one level below this one, so a test can tell a file written
    // into it from one written beside it.
    TemporaryFolder settings_;

  private slots:
    // The elements stand from the moment the window is made, whatever the start-up reads.
    void showsItsElementsInOrder() {
        // Start() is left out on purpose here: Form_Load() does not run, so what is checked below
        // comes from the window's constructor alone. Being exposed is enough, as nothing here
        // depends on the focus.
        Session session;
        session.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&session.window));
        QtMainWindow& window = session.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(window.objectName(), QStringLiteral("Mission"));
        // The icon is the roundel at the size of its file, pixel for pixel as the file holds
        // it: a red centre, clear corners.
        const QIcon icon = window.windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(256, 256)});
        const QImage roundel = icon.pixmap(QSize(256, 256)).toImage();
        QCOMPARE(roundel.pixelColor(128, 128), QColor(0xc0, 0x15, 0x2f));
        QCOMPARE(roundel.pixelColor(0, 0).alpha(), 0);
        // Two QImages of different pixel formats compare as unequal, whatever they show, so the
        // file's image is first converted to premultiplied ARGB.
        QCOMPARE(roundel, QImage(QStringLiteral(TARVIK_ICON_IMAGE))
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // The version is joined to its text by the compiler, which works as long as TARVIK_VERSION
        // is a string literal. "Target: " is the label's text before a file has been opened.
        const std::map<QString, QString> labels{
            {"Label1", "Tarvik"}, {"Label2", "Version " TARVIK_VERSION}, {"ltarget", "Target: "}};
        for (const auto& [name, text] : labels) {
            // A failed QVERIFY2 returns from the test, so the line after it can use the pointer;
            // the message names the missing element.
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
        // family() tells the font that was asked for, not the one the system found to stand in for
        // it, so this holds on a machine without MS Sans Serif too.
        QCOMPARE(title->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(title->font().pointSize(), 24);
        const int windowCentre = window.width() / 2;
        // Halving whole pixels rounds, both here and in center(), so an exact match cannot be
        // expected; two pixels of leeway cover that.
        QVERIFY(qAbs(title->geometry().center().x() - windowCentre) <= 2);

        // Top to bottom: every row, with a thin line between each two rows.
        std::vector<std::pair<int, QString>> rows;
        for (const char* name :
             {"Label1", "OpenB", "MassageB", "ReportB", "WriteB", "HintT", "ExitB"}) {
            rows.emplace_back(window.findChild<QWidget*>(name)->geometry().center().y(), name);
        }
        // Labels and the text box are QFrames too, as their Qt classes derive from it, so the
        // shape is what picks out the separating lines. Geometry is relative to the parent widget,
        // so these heights compare only between widgets of the same parent.
        for (QFrame* frame : window.findChildren<QFrame*>()) {
            if (frame->frameShape() == QFrame::HLine) {
                rows.emplace_back(frame->geometry().center().y(), QStringLiteral("-"));
            }
        }
        // Pairs sort by their first part, the height of the centre, which turns the list into the
        // order on the screen, whatever order findChildren() gave. Seven elements with six lines
        // between them make the thirteen entries expected below.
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
        // Two vertical spans overlap when each begins before the other ends. A button from 40 to
        // 60 and a label from 45 to 75 pass, as 45 < 60 and 75 > 40; a label starting at 70 would
        // not.
        QVERIFY(target.top() < open.bottom() && target.bottom() > open.top());
    }

    // Its size is fixed, and the window manager is asked for no maximise button.
    void keepsItsNaturalSize() {
        Session session;
        QVERIFY(session.Start());
        const QSize natural = session.window.size();
        // A window whose smallest and largest size are both its present size cannot be resized by
        // the user or by its layout.
        QCOMPARE(session.window.minimumSize(), natural);
        QCOMPARE(session.window.maximumSize(), natural);
        const Qt::WindowFlags flags = session.window.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));  // only the buttons named
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // A long path does not widen it.
        session.window.SetTarget(std::string(300, 'x'), "");
        // A change in a label's size hint reaches the layout through a posted event. Without
        // handling it here, the size would be read before the long text could have had an effect.
        QApplication::processEvents();
        QCOMPARE(session.window.size(), natural);
    }

    void tabOrderStartsAtExit() {
        Session session;
        QVERIFY(session.Start());
        QCOMPARE(session.Focused(), QStringLiteral("ExitB"));
        QStringList chain;
        // The focus chain is a ring, so the walk ends when it is back at Exit. It has to be a do
        // loop, because the end condition already holds at the start.
        QWidget* widget = session.Button("ExitB");
        do {
            // The policy is a set of bits, and this keeps the widgets that Tab can reach. It does
            // not depend on a widget being enabled, so MassageB, ReportB and WriteB are in the
            // chain although they are disabled at the start.
            if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                chain << widget->objectName();
            }
            widget = widget->nextInFocusChain();
        } while (widget != session.Button("ExitB"));
        QCOMPARE(chain.join(u' '), QStringLiteral("ExitB OpenB WriteB MassageB ReportB HintT"));
    }

    // Tab reaching the hint box shows there, with a frame in the colour of the selection.
    void hintBoxShowsTheFocus() {
        Session session;
        QVERIFY(session.Start());
        auto* hint = session.window.findChild<QPlainTextEdit*>("HintT");
        // Taken while Exit has the focus, as the picture to compare with.
        const QImage unfocused = hint->grab().toImage();
        // Back from Exit, the first element.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(session.Focused(), QStringLiteral("HintT"));
        const QImage focused = hint->grab().toImage();
        QVERIFY(focused != unfocused);
        const QColor selection = hint->palette().color(QPalette::Highlight);
        // Half way down the left and right edges, the outermost pixels belong to the frame and are
        // clear of the corners and of the text.
        const int middle = focused.height() / 2;
        QCOMPARE(focused.pixelColor(0, middle), selection);
        QCOMPARE(focused.pixelColor(focused.width() - 1, middle), selection);
        // Rules out a frame that has this colour with or without the focus.
        QVERIFY(unfocused.pixelColor(0, middle) != selection);
    }

    // Each button reaches its command, and what the workflow shows reaches the elements.
    void buttonsDriveTheMain() {
        // Walks through the whole workflow in one window, so each step relies on the one before.
        // Enabled besides Exit are Open after the load, Massage and Report after opening, Report
        // and Write after massaging, and Report alone after writing. The focus moves along to
        // Massage, Write and finally Exit.
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        QCOMPARE(session.Enabled(), QStringLiteral("OpenB ExitB"));
        QVERIFY(session.Hint().startsWith(QStringLiteral("Press Open to open")));

        // The answer must be queued before the click, because mouseClick() delivers its events
        // directly: the command has asked for its file and finished by the time the call returns.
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

        // A spy records the signals sent after it is made, so it has to stand before the click.
        QSignalSpy ended(&session.window, &QtMainWindow::ProgramEnded);
        QTest::mouseClick(session.Button("ExitB"), Qt::LeftButton);
        QCOMPARE(ended.count(), 1);
        // The first argument of the first signal, which is the exit code.
        QCOMPARE(ended.at(0).at(0).toInt(), 0);
        QCOMPARE(session.dialogs.messages, std::vector<std::string>());
    }

    // Enter and Space press the focused button, as on Windows.
    void enterAndSpacePressTheFocusedButton() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        session.dialogs.openAnswers.push_back(file);
        // The focus starts on Exit, so it is moved to Open by hand. From here on each key goes to
        // whichever widget has the focus, so the test passes only if the window itself moves the
        // focus on, first to Massage and then to Write.
        session.Button("OpenB")->setFocus();
        // Key_Return is the key of the main block and Key_Enter that of the number pad; Qt tells
        // them apart, so both are tried.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(session.Enabled(), QStringLiteral("MassageB ReportB ExitB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(session.Enabled(), QStringLiteral("ReportB WriteB ExitB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(session.Enabled(), QStringLiteral("ReportB ExitB"));
        QCOMPARE(session.dialogs.unexpected, 0);
    }

    // A long path is shortened in its middle, but keeps the name of its installation's folder,
    // which tells two installations apart, and the file name.
    void longPathKeepsItsInstallationAndFileName() {
        Session session;
        QVERIFY(session.Start());
        const QString installation = QStringLiteral("C:\\Program Files (x86)\\Sim A");
        const QString path = installation + QStringLiteral(
                                                "\\campaigns of the western front\\Royal "
                                                "Flying Corps, spring 1917\\campgn01.mis");
        ElidedLabel* target = session.ShowTarget(path, installation);
        // The label's text stays the whole path; the shortening is seen in ShownText() alone.
        QCOMPARE(target->text(), path);
        const QString shown = target->ShownText();
        // U+2026 is the ellipsis that stands for the part left out.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("C:\\")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("\\Sim A\\")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("\\campgn01.mis")), qPrintable(shown));
        // Measured in the label's own font, against the room inside its margins, so a shortened
        // text that still overflows fails as well.
        QVERIFY(target->fontMetrics().horizontalAdvance(shown) <= target->contentsRect().width());
        QVERIFY(target->geometry().right() < session.window.width());

        // A short path is shown whole.
        session.window.SetTarget("C:\\Sim\\campaign\\campgn01.mis", "C:\\Sim");
        QCOMPARE(target->ShownText(), QStringLiteral("C:\\Sim\\campaign\\campgn01.mis"));
    }

    // The tooltip shows the whole path in lines that stay on the screen, never as markup.
    void tooltipWrapsTheWholePath() {
        Session session;
        QVERIFY(session.Start());
        // The <b> and </b> are part of a folder's name. Were the tooltip to take them as markup,
        // they would be missing from its plain text and the comparison with the path below would
        // fail.
        const QString path = QStringLiteral(
            "/home/player/.wine/drive_c/Program Files (x86)/Some Publisher/First War Flight "
            "Simulator Collection/<b>campaign</b>/campgn01.mis");
        ElidedLabel* target = session.ShowTarget(path);
        const QString tip = target->toolTip();
        // Turns the tooltip's markup into the text a reader sees, with its line breaks as
        // newlines.
        const QString shown = QTextDocumentFragment::fromHtml(tip).toPlainText();
        QVERIFY2(shown.contains(u'\n'), qPrintable(shown));
        // With the breaks taken out, the path must come back exactly, so wrapping may neither drop
        // nor add a character. The copy is needed because remove() changes the string it is called
        // on, and shown is const.
        QCOMPARE(QString(shown).remove(u'\n'), path);

        QToolTip::showText(target->mapToGlobal(target->rect().center()), tip, target);
        QWidget* label = nullptr;
        // The label may not be there or not yet visible right after showText(), so the search is
        // repeated until it is. The assignment inside the condition keeps the label found last for
        // the checks that follow.
        QTRY_VERIFY((label = ToolTipLabel()) != nullptr && label->isVisible());
        const QRect screen = target->screen()->availableGeometry();
        QVERIFY2(screen.contains(label->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(label->x())
                                                                    .arg(label->y())
                                                                    .arg(label->width())
                                                                    .arg(label->height())));
        // Allows the tooltip 40 pixels more than the window's width.
        QVERIFY(label->width() <= session.window.width() + 40);
        // The tooltip's label belongs to the application and not to this session, so it is hidden
        // before the next test.
        QToolTip::hideText();
    }

    // A file dragged from a file manager is opened as Open opens one; once it is, the window
    // refuses a drag at the cursor.
    void droppedFileIsOpened() {
        Session session;
        const fs::path file = session.install.WriteCampaign(TwoFlightCampaign());
        QVERIFY(session.Start());
        QVERIFY(session.window.acceptDrops());
        // The drag and drop events keep a pointer to this object, so it has to outlive all three
        // of them.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(ToQString(file))});
        const QPoint centre = session.window.rect().center();
        // Sent straight to the window, with no real drag or mouse involved. The drag's entry must
        // be accepted before the drop is sent, as it would be in a real drag.
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&session.window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&session.window, &drop);
        // Compared repeatedly until it holds or the time is up, so the file may be opened after
        // the drop event has already returned.
        QTRY_COMPARE(session.Enabled(), QStringLiteral("MassageB ReportB ExitB"));
        QCOMPARE(session.Target()->text(), ToQString(file));
        QCOMPARE(session.Focused(), QStringLiteral("MassageB"));

        QVERIFY(!session.window.acceptDrops());
        // A new event is needed, since the first one is already marked as accepted and would tell
        // nothing.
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
        // Set up before RunMainWindow, which blocks until the program ends: the timer fires once
        // an event loop runs, reads the label and presses Exit. If no window is visible by then,
        // nothing is pressed, shown stays empty and EndRunAfter() ends the run with 99 instead of
        // 0.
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

    // The Open dialog lists campaign mission files and the Save dialog text files, each as the
    // type it shows; a name typed without an extension comes back as typed, for the window to
    // give it the type's.
    void fileDialogsOfferTheirTypes() {
        SampleInstall install;
        QStringList shown;
        // Schedules the reply to the next dialog, so it is called before the dialog is opened; the
        // timer then fires inside the dialog's own event loop. An empty text cancels, another one
        // is entered and accepted. The text is captured by value, because answer() has returned
        // long before the timer fires.
        const auto answer = [&shown](const QString& typed) {
            QTimer::singleShot(0, qApp, [&shown, typed] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    shown << dialog->selectedNameFilter();
                    if (typed.isEmpty()) {
                        dialog->reject();
                    } else {
                        dialog->selectFile(typed);
                        // QFileDialog declares accept() as protected, so it is called by name
                        // through the meta-object.
                        QMetaObject::invokeMethod(dialog, "accept");
                    }
                }
            });
        };
        QtUserDialogs dialogs(TarvikSettings());
        answer(QString());
        // A cancelled dialog gives an empty path.
        QCOMPARE(dialogs.ChooseMissionFile(install.StartDir(), CampaignMissionFiles()), fs::path());
        answer(QStringLiteral("myreport"));
        QCOMPARE(dialogs.ChooseReportFile(install.StartDir(), "MissionReport.txt", TextFiles()),
                 install.StartDir() / "myreport");
        QCOMPARE(shown, QStringList({QStringLiteral("Campaign mission files (*.mis)"),
                                     QStringLiteral("Text files (*.txt)")}));
    }

    // Names, sizes, types and dates show whole in the file dialogs' columns, and what the
    // dialog remembers stays in Tarvik's own settings folder.
    void fileDialogsShowTheirColumnsWholeAndKeepTheirHistoryWithTarvik() {
        SampleInstall install;
        // Two text files, so that two rows are expected, one with a name long enough to put the
        // width of the name column to the test.
        for (const char* name : {"MissionReport.txt", "notes for the second campaign.txt"}) {
            std::ofstream(install.StartDir() / name) << "a report\n";
        }
        QStringList cut;
        int rows = 0;
        // Bounds the wait: the count falls from 500 to 0, which allows 499 further looks and so
        // about five seconds.
        int patience = 500;  // looks, 10 ms apart
        // Declared before it is assigned, so that the lambda can name itself when it asks for
        // another look. It is captured by reference, which holds because ChooseReportFile() blocks
        // while the looks go on.
        std::function<void()> look;
        look = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* files =
                dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
            // The reports are listed once the folder is read; Tarvik.ini is not a text file.
            rows = files ? files->model()->rowCount(files->rootIndex()) : 0;
            if (rows < 2 && --patience > 0) {
                QTimer::singleShot(10, qApp, look);
                return;
            }
            if (files == nullptr) {
                return;
            }
            // Lets pending layout work finish, so that the columns are measured at the widths the
            // user would see.
            QApplication::processEvents();
            QHeaderView* header = files->header();
            int width = 0;
            for (int column = 0; column < header->count(); ++column) {
                if (!header->isSectionHidden(column)) {
                    width += header->sectionSize(column);
                    // The widest of its cells and its heading.
                    const QAbstractItemView* view = files;
                    // Asked through the base class, where sizeHintForColumn() is public; QTreeView
                    // overrides it as protected.
                    if (header->sectionSize(column) < std::max(view->sizeHintForColumn(column),
                                                               header->sectionSizeHint(column))) {
                        cut << files->model()->headerData(column, Qt::Horizontal).toString();
                    }
                }
            }
            // Columns that are wide enough one by one may still be too wide together: 600 pixels
            // in a view of 580 would have to be scrolled sideways.
            if (width > files->viewport()->width()) {
                cut << QStringLiteral("beyond the view");
            }
            dialog->reject();
        };
        QTimer::singleShot(0, qApp, look);
        QtUserDialogs dialogs(TarvikSettings());
        QCOMPARE(dialogs.ChooseReportFile(install.StartDir(), "MissionReport.txt", TextFiles()),
                 fs::path());
        // Checked before the cut columns, since an empty list of those says little if the two
        // files were not listed.
        QCOMPARE(rows, 2);
        QCOMPARE(cut, QStringList());
        // QtProject.conf is the file in which Qt keeps the state of its file dialogs. It has to be
        // in Tarvik's folder and not in the one above.
        QVERIFY(fs::exists(TarvikSettings() / "QtProject.conf"));
        QVERIFY(!fs::exists(settings_.Path() / "QtProject.conf"));
    }

    // The message boxes' OK button carries no icon, even where the desktop's theme gives
    // standard buttons one (as Qt's X11 theme does).
    void messageBoxesHaveNoIcons() {
        // Answers one style hint itself and passes the others on to the real style, which brings
        // about the desktop with icons on whatever system the tests run.
        class ButtonsWithIcons final : public QProxyStyle {
          public:
            using QProxyStyle::QProxyStyle;
            int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returned) const override {
                return hint == SH_DialogButtonBox_ButtonsHaveIcons
                           ? 1
                           : QProxyStyle::styleHint(hint, option, widget, returned);
            }
        };
        // The name is kept and not the pointer, because setStyle() deletes the style it replaces.
        const QString style = QApplication::style()->name();
        QApplication::setStyle(new ButtonsWithIcons(QStyleFactory::create(style)));
        QStringList buttons;
        QTimer::singleShot(0, qApp, [&buttons] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                for (QAbstractButton* button : box->buttons()) {
                    // Gives "OK" for a button without an icon and "OK+icon" for one with it, so a
                    // single comparison checks the number of buttons, their text and their icons.
                    buttons << button->text() +
                                   (button->icon().isNull() ? QString() : QStringLiteral("+icon"));
                }
                QCOMPARE(box->icon(), QMessageBox::NoIcon);
                QCOMPARE(box->windowTitle(), QStringLiteral("Tarvik"));
                box->accept();
            }
        });
        QtUserDialogs(TarvikSettings()).ShowMessage("Something to say");
        // Put back before the comparison, which returns from the test when it fails and would
        // leave the changed style to the tests that follow.
        QApplication::setStyle(style);
        QCOMPARE(buttons, QStringList(QStringLiteral("OK")));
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
                    // indexOf() gives -1 for a widget that the dialog's layout does not hold
                    // itself.
                    if (dialog->layout()->indexOf(label) >= 0 && label->isVisible()) {
                        texts << label->text();
                    }
                }
                dialog->reject();
            }
        });
        QtUserDialogs dialogs(TarvikSettings());
        QCOMPARE(dialogs.ChooseFolder(install.StartDir(), "Choose", "The one with Tarvik.ini"),
                 fs::path());
        QCOMPARE(startedIn, ToQString(install.StartDir()));
        QVERIFY2(texts.contains(QStringLiteral("The one with Tarvik.ini")),
                 qPrintable(texts.join(u'|')));
    }

    // Answered in a terminal, with no window and no display needed.
    void helpAndVersionArePrinted() {
        for (const auto& [option, text] :
             {std::pair{"--help", HelpText(AnswerIn::Terminal)},
              std::pair{"--version", VersionText(AnswerIn::Terminal)}}) {
            // Runs the built program as a process of its own, because this one already has a
            // QApplication and its display.
            QProcess program;
            program.setProgram(QStringLiteral(TARVIK_PROGRAM));
            program.setArguments({QString::fromLatin1(option)});
            // Starts from the present environment, so that the program finds what it needs to run,
            // and takes out the display. QT_QPA_PLATFORM goes too: a test run on the offscreen
            // platform would pass it on and so hide that a display was needed.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            program.setProcessEnvironment(environment);
            program.start();
            QVERIFY(program.waitForFinished(10000));
            // Checked first, since the exit code means something only after a normal exit.
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
            QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
                     QString::fromStdString(text));
        }
    }

    void startUpFailureEndsBeforeTheWindow() {
        SampleInstall install;
        // Without this data file the start-up fails, which should show one message and end with
        // the failure code.
        fs::remove(install.DataDir() / "Brenlow.txt");
        ScriptedDialogs dialogs;
        // Needed in case the start-up succeeds after all: the window would then open and wait for
        // a user.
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
                // Asks the window for its own focus widget and not the application, so the answer
                // does not depend on the window having become active.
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
        // The ß exists in Latin-1, while Ł, ź and the Chinese characters do not, so a conversion
        // through a narrow character set on the way would lose some of them. Both ways back from
        // the path are checked, as UTF-8 and as a QString.
        const QString text = QString::fromUtf8("/tmp/Straße/Łódź 飛行/campgn01.mis");
        QCOMPARE(DisplayName(ToPath(text)), text.toStdString());
        QCOMPARE(ToQString(ToPath(text)), text);
    }
};

}  // namespace tarvik::test

// Provides main(), with the QApplication that the widgets and qApp above depend on. The include
// after it brings in the generated code for Q_OBJECT, which must come after the class because the
// class is defined in this source file and not in a header.
QTEST_MAIN(tarvik::test::QtMainWindowTest)
#include "qt_main_window_test.moc"
