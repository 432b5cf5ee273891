// The window in Qt Widgets: its elements, shown as MainWindow tells, their clicks forwarded.
#include "app/qt/qt_main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResource>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QtEndian>
#include <vector>

#include "app/path_lines.h"
#include "app/qt/elided_label.h"
#include "app/qt/font_width.h"
#include "app/qt/path_text.h"
#include "app/window_texts.h"

namespace tarvik {
namespace {

constexpr int kButtonWidth = 170;
// The window keeps this width whatever the path shown; Qt scales it with the screen's DPI.
constexpr int kWindowWidth = 520;

QFrame* HorizontalLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* Button(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(kButtonWidth);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

template <typename LabelType>
LabelType* Label(QWidget* parent, const char* name, const char* text) {
    auto* label = new LabelType(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Paths and texts are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The roundel, built in as its pixels (app/qt/icon_pixels.cpp): any image reader first looks
// through Qt's image plugins, and decoding a PNG of the icon's size costs the start more than
// a millisecond.
QIcon WindowIcon() {
    const QByteArray bytes = QResource(QStringLiteral(":/tarvik.pixels")).uncompressedData();
    constexpr qsizetype kHeader = 8;
    const auto word = [&bytes](qsizetype at) {
        return bytes.size() >= at + 4 ? qFromLittleEndian<quint32>(bytes.constData() + at) : 0;
    };
    const int width = static_cast<int>(word(0));
    const int height = static_cast<int>(word(4));
    const qsizetype rowBytes = qsizetype{4} * width;
    if (bytes.size() != kHeader + rowBytes * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        qFromLittleEndian<quint32>(bytes.constData() + kHeader + rowBytes * y, width,
                                   image.scanLine(y));
    }
    return QIcon(QPixmap::fromImage(image));
}

// The files a drag brings, when every one of them is a local file.
std::vector<std::filesystem::path> DraggedFiles(const QMimeData* data) {
    std::vector<std::filesystem::path> files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) {
            return {};
        }
        files.push_back(ToPath(url.toLocalFile()));
    }
    return files;
}

// The whole path in lines no wider than the window, so the tooltip stays on the screen. Rich
// text, so that no path is ever read as markup, its lines kept as they are cut.
QString PathTip(const QString& path, int width) {
    const std::vector<std::string> lines =
        PathLines(path.toStdString(), width, WidthIn(QFontMetrics(QToolTip::font())));
    QStringList escaped;
    for (const std::string& line : lines) {
        escaped << QString::fromStdString(line).toHtmlEscaped();
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace

QtMainWindow::QtMainWindow(UserDialogs& dialogs, StartPlaces places, QWidget* parent)
    : QWidget(parent), main_(*this, dialogs, std::move(places)) {
    // The name the design gives the window.
    setObjectName(QStringLiteral("Mission"));
    setWindowTitle(QString::fromUtf8(window_text::kTitle));
    setWindowIcon(WindowIcon());
    // A classic utility window: a title bar with its menu, minimise and close buttons; without
    // these flags Qt asks the window manager for a maximise button too, although the size is
    // fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The path's tooltip shows also while another window is active, as on Windows.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    BuildElements();
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::BuildElements() {
    Label1_ = Label<QLabel>(this, "Label1", window_text::kLabel1);
    Label1_->setFont(
        QFont(QString::fromUtf8(window_text::kTitleFont), window_text::kTitlePointSize));
    Label2_ = Label<QLabel>(this, "Label2", window_text::kLabel2);
    OpenB_ = Button(this, "OpenB", window_text::kOpenB);
    ltarget_ = Label<ElidedLabel>(this, "ltarget", window_text::kTarget);
    MassageB_ = Button(this, "MassageB", window_text::kMassageB);
    ReportB_ = Button(this, "ReportB", window_text::kReportB);
    WriteB_ = Button(this, "WriteB", window_text::kWriteB);
    HintT_ = new QPlainTextEdit(this);
    HintT_->setObjectName(QStringLiteral("HintT"));
    HintT_->setReadOnly(true);
    HintT_->setTabChangesFocus(true);
    HintT_->setAcceptDrops(false);  // a file dropped on it goes to the window
    HintT_->setFocusPolicy(Qt::StrongFocus);
    // Read only, it shows no text cursor: a frame like a line edit's shows that Tab has reached
    // it.
    HintT_->setStyleSheet(
        QStringLiteral("QPlainTextEdit:focus { border: 1px solid palette(highlight); }"));
    HintT_->setFixedHeight(HintT_->fontMetrics().lineSpacing() * 4 + 12);
    ExitB_ = Button(this, "ExitB", window_text::kExitB);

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
    // A classic utility window: its natural size, which resizing cannot spread.
    setFixedSize(kWindowWidth, sizeHint().height());

    setTabOrder(ExitB_, OpenB_);
    setTabOrder(OpenB_, WriteB_);
    setTabOrder(WriteB_, MassageB_);
    setTabOrder(MassageB_, ReportB_);
    setTabOrder(ReportB_, HintT_);

    connect(OpenB_, &QPushButton::clicked, this, [this] { main_.OpenB_Click(); });
    connect(MassageB_, &QPushButton::clicked, this, [this] { main_.MassageB_Click(); });
    connect(ReportB_, &QPushButton::clicked, this, [this] { main_.ReportB_Click(); });
    connect(WriteB_, &QPushButton::clicked, this, [this] { main_.WriteB_Click(); });
    connect(ExitB_, &QPushButton::clicked, this, [this] { main_.ExitB_Click(); });
}

QPushButton* QtMainWindow::ButtonOf(MissionButton button) const {
    switch (button) {
        case MissionButton::Open:
            return OpenB_;
        case MissionButton::Massage:
            return MassageB_;
        case MissionButton::Report:
            return ReportB_;
        case MissionButton::Write:
            return WriteB_;
        case MissionButton::Exit:
            break;
    }
    return ExitB_;
}

void QtMainWindow::SetEnabled(MissionButton button, bool enabled) {
    ButtonOf(button)->setEnabled(enabled);
}

void QtMainWindow::SetTarget(const std::string& caption, const std::string& installation) {
    const QString text = QString::fromStdString(caption);
    ltarget_->SetInstallation(installation);
    ltarget_->setText(text);
    ltarget_->setToolTip(PathTip(text, kWindowWidth));
}

void QtMainWindow::ShowHint(const std::string& text) {
    HintT_->setPlainText(QString::fromStdString(text));
}

void QtMainWindow::MoveFocus(MissionButton button) {
    ButtonOf(button)->setFocus();
}

void QtMainWindow::AcceptDrops(bool accept) {
    // Qt then refuses the drag at the cursor, before any event of it reaches the window.
    setAcceptDrops(accept);
}

void QtMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void QtMainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::filesystem::path> files = DraggedFiles(event->mimeData());
    if (files.empty()) {
        return;
    }
    event->acceptProposedAction();
    // Once the drop is over, so that a message box does not keep the file manager waiting.
    QTimer::singleShot(0, this, [this, files] { main_.DropFiles(files); });
}

void QtMainWindow::EndProgram(int exitStatus) {
    emit ProgramEnded(exitStatus);
}

}  // namespace tarvik
