// The window's dialogs in Qt: file dialogs and message boxes over the active window.
#include "app/qt/qt_user_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTreeView>

#include "app/qt/path_text.h"
#include "app/window_texts.h"

namespace tarvik {
namespace {

// Room for a long name beside its size, type and date.
constexpr int kFileDialogWidth = 760;
constexpr int kFileDialogHeight = 460;

// Qt's own dialog, the same on every desktop, starting in startDir, in which names, sizes,
// types and dates show whole: the name takes the room the others leave. Its options come first,
// before anything else is set, so that no desktop's own dialog is made.
void Prepare(QFileDialog& dialog, const std::filesystem::path& startDir,
             QFileDialog::Options options = {}) {
    dialog.setOptions(options | QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(ToQString(startDir));
    dialog.resize(kFileDialogWidth, kFileDialogHeight);
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

// The file chosen, or an empty path when the player cancelled.
std::filesystem::path Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return ToPath(dialog.selectedFiles().constFirst());
}

}  // namespace

QtUserDialogs::QtUserDialogs(const std::filesystem::path& settingsFolder) {
    // The dialog keeps its history in QSettings under Qt's own organisation name.
    if (!settingsFolder.empty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           ToQString(settingsFolder));
    }
}

std::filesystem::path QtUserDialogs::ChooseMissionFile(const std::filesystem::path& startDir,
                                                       const FileType& type) {
    QFileDialog dialog(QApplication::activeWindow());
    Prepare(dialog, startDir);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt reads the pattern from the description's brackets.
    dialog.setNameFilter(QString::fromStdString(type.description));
    return Chosen(dialog);
}

std::filesystem::path QtUserDialogs::ChooseReportFile(const std::filesystem::path& startDir,
                                                      const std::string& proposedName,
                                                      const FileType& type) {
    QFileDialog dialog(QApplication::activeWindow());
    // The report replaces a file of the chosen name without a further question.
    Prepare(dialog, startDir, QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QString::fromStdString(type.description));
    dialog.selectFile(QString::fromStdString(proposedName));
    return Chosen(dialog);
}

std::filesystem::path QtUserDialogs::ChooseFolder(const std::filesystem::path& startDir,
                                                  const std::string& title,
                                                  const std::string& explanation) {
    // Qt's own dialog has room for what to choose: the desktop's shows only the title, which a
    // window manager may cut.
    QFileDialog dialog(QApplication::activeWindow());
    Prepare(dialog, startDir, QFileDialog::ShowDirsOnly);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setFileMode(QFileDialog::Directory);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* text = new QLabel(QString::fromStdString(explanation), &dialog);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
    }
    return Chosen(dialog);
}

void QtUserDialogs::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(window_text::kMessageCaption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // a message holding "<b>" shows it, not bold text
    // A desktop's theme gives standard buttons icons; the program's message boxes have none.
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
    }
    box.exec();
}

}  // namespace tarvik
