#include "app/main_window.h"

#include <QDir>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/dialog_message_sink.h"
#include "app/path_text.h"
#include "campaign/file_access.h"
#include "campaign/mission_file.h"
#include "massage/massage_sequence.h"
#include "report/mission_report.h"

namespace tarvik {
namespace {

const char* const kOpenDialogPreset = "*.mis";
const char* const kReportPreset = "MissionReport.txt";
constexpr int kButtonWidth = 170;

QFrame* HorizontalLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(kButtonWidth);
    button->setAutoDefault(false);
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Paths and texts are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

Mission::Mission(UserDialogs& dialogs, std::filesystem::path currentDirectory, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), StartDir_(std::move(currentDirectory)) {
    setObjectName(QStringLiteral("Mission"));
    setWindowTitle(QStringLiteral("Form1"));
    BuildElements();
}

Mission::~Mission() = default;

void Mission::BuildElements() {
    Label1_ = Label(this, "Label1", "Tarvik");
    // Where "MS Sans Serif" is missing the platform's font matching picks the nearest font.
    Label1_->setFont(QFont(QStringLiteral("MS Sans Serif"), 24));
    Label2_ = Label(this, "Label2", "Version 8.1");
    OpenB_ = Button(this, "OpenB", "Open Mission File");
    ltarget_ = Label(this, "ltarget", "Target: ");
    ltarget_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MassageB_ = Button(this, "MassageB", "Massage File");
    ReportB_ = Button(this, "ReportB", "Generate Report");
    WriteB_ = Button(this, "WriteB", "Write");
    HintT_ = new QPlainTextEdit(this);
    HintT_->setObjectName(QStringLiteral("HintT"));
    HintT_->setReadOnly(true);
    HintT_->setTabChangesFocus(true);
    HintT_->setFocusPolicy(Qt::StrongFocus);
    HintT_->setFixedHeight(HintT_->fontMetrics().lineSpacing() * 4 + 12);
    ExitB_ = Button(this, "ExitB", "Exit");

    // The title is centred over the whole width, the version sits at its top right.
    auto* title = new QGridLayout;
    title->addWidget(Label1_, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    title->addWidget(Label2_, 0, 0, Qt::AlignRight | Qt::AlignTop);

    auto* openRow = new QHBoxLayout;
    openRow->addWidget(OpenB_);
    openRow->addWidget(ltarget_, 1);

    auto* rows = new QVBoxLayout(this);
    rows->addLayout(title);
    rows->addWidget(HorizontalLine(this));
    rows->addLayout(openRow);
    for (QWidget* row : {static_cast<QWidget*>(MassageB_), static_cast<QWidget*>(ReportB_),
                         static_cast<QWidget*>(WriteB_)}) {
        rows->addWidget(HorizontalLine(this));
        rows->addWidget(row, 0, Qt::AlignLeft);
    }
    rows->addWidget(HorizontalLine(this));
    rows->addWidget(HintT_);
    rows->addWidget(HorizontalLine(this));
    rows->addWidget(ExitB_, 0, Qt::AlignLeft);
    setMinimumWidth(520);

    setTabOrder(ExitB_, OpenB_);
    setTabOrder(OpenB_, WriteB_);
    setTabOrder(WriteB_, MassageB_);
    setTabOrder(MassageB_, ReportB_);
    setTabOrder(ReportB_, HintT_);
    ExitB_->setFocus();

    connect(OpenB_, &QPushButton::clicked, this, &Mission::OpenB_Click);
    connect(MassageB_, &QPushButton::clicked, this, &Mission::MassageB_Click);
    connect(ReportB_, &QPushButton::clicked, this, &Mission::ReportB_Click);
    connect(WriteB_, &QPushButton::clicked, this, &Mission::WriteB_Click);
    connect(ExitB_, &QPushButton::clicked, this, &Mission::ExitB_Click);
}

bool Mission::Form_Load() {
    // The random sequence was seeded with its fixed value when the window was made, and the
    // campaign starts empty.
    MissionFilePath_.clear();
    // Finding the data folder may fail too: two folders whose names differ only in case.
    if (!Attempt([this] {
            GameDataDir_ = GameDataDir(StartDir_);
            reference_ = LoadReferenceData(StartDir_ / kSetupFileName, GameDataDir_);
        })) {
        return false;
    }
    MassageB_->setEnabled(false);
    ReportB_->setEnabled(false);
    WriteB_->setEnabled(false);
    ShowHint("Press Open to open a mission (campgn??.mis) file.  ",
             "When you have opened the mission file the filename will appear");
    return true;
}

void Mission::OpenB_Click() {
    const QString chosen = dialogs_.ChooseMissionFile(ToQString(StartDir_));
    if (chosen.isEmpty() || chosen == QLatin1String(kOpenDialogPreset)) {
        return;
    }
    const std::filesystem::path path = ToPath(chosen);
    // The reader gives all or nothing, so a failure leaves the campaign as it was.
    if (!Attempt([&] { campaign_ = ReadCampaign(path); })) {
        return;
    }
    MissionFilePath_ = path;
    ltarget_->setText(QDir::toNativeSeparators(chosen));
    OpenB_->setEnabled(false);
    MassageB_->setEnabled(true);
    ReportB_->setEnabled(true);
    ShowHint("File opened.  Press Massage to alter mission types and altitudes.  ",
             "You can also press Generate Report to get a report of mission paramaters before "
             "massaging");
}

void Mission::MassageB_Click() {
    DialogMessageSink sink(dialogs_);
    MassageOutcome outcome;
    try {
        outcome = RunMassage(campaign_, reference_, random_, sink);
    } catch (const std::exception& failure) {
        // A flight size out of range, or any other failure part way through: the campaign in
        // memory is half massaged and must never be written, so the program ends.
        ShowMessage(failure.what());
        emit EndProgram(kExitFailure);
        return;
    }
    OpenB_->setEnabled(false);
    MassageB_->setEnabled(false);
    ReportB_->setEnabled(true);
    if (outcome.MayWrite) {
        WriteB_->setEnabled(true);
        ShowHint(
            "Data massage complete.  Press Write to save the altered mission types and "
            "altitudes.  ",
            "You can also press Generate Report to get a report of mission paramaters after "
            "massaging");
    } else {
        WriteB_->setEnabled(false);
        ShowHint(
            "Data massage failed: the player's own flight was dropped, so the file will not "
            "be written.  ",
            "You can still press Generate Report to see the result of the massage");
    }
}

void Mission::ReportB_Click() {
    const QString chosen =
        dialogs_.ChooseReportFile(ToQString(StartDir_), QLatin1String(kReportPreset));
    if (chosen.isEmpty()) {
        return;
    }
    Attempt([&] {
        const std::filesystem::path report = ToPath(chosen);
        RefuseToReplace(report,
                        FilesRead(MissionFilePath_, StartDir_ / kSetupFileName, GameDataDir_));
        WriteMissionReport(report, campaign_, reference_);
    });
}

void Mission::WriteB_Click() {
    if (!Attempt([this] {
            WriteCampaign(campaign_, MissionFilePath_, SafeWriteOptions{.keepBackup = true});
        })) {
        return;
    }
    OpenB_->setEnabled(false);
    MassageB_->setEnabled(false);
    ReportB_->setEnabled(true);
    WriteB_->setEnabled(false);
    ShowHint("Write complete.  Press Exit to exit the program.  ",
             "You can also press Generate Report to get a report of mission paramaters after "
             "massaging");
}

void Mission::ExitB_Click() {
    emit EndProgram(0);
}

void Mission::ShowHint(const QString& first, const QString& second) {
    HintText_ = first + second;
    HintT_->setPlainText(HintText_);
}

void Mission::ShowMessage(const char* text) {
    dialogs_.ShowMessage(QString::fromUtf8(text));
}

bool Mission::Attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& failure) {
        ShowMessage(failure.what());
        return false;
    }
}

}  // namespace tarvik
