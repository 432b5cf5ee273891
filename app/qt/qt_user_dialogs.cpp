// The window's dialogs in Qt: file dialogs and message boxes over the active window.
#include "app/qt/qt_user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "app/qt/path_text.h"
#include "app/window_texts.h"

namespace tarvik {

std::filesystem::path QtUserDialogs::ChooseMissionFile(const std::filesystem::path& startDir,
                                                       const std::string& pattern) {
    return ToPath(QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                               ToQString(startDir),
                                               QString::fromStdString(pattern)));
}

std::filesystem::path QtUserDialogs::ChooseReportFile(const std::filesystem::path& startDir,
                                                      const std::string& proposedName) {
    // The report replaces a file of the chosen name without a further question.
    return ToPath(QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QString(),
        QDir(ToQString(startDir)).filePath(QString::fromStdString(proposedName)), QString(),
        nullptr, QFileDialog::DontConfirmOverwrite));
}

std::filesystem::path QtUserDialogs::ChooseFolder(const std::filesystem::path& startDir,
                                                  const std::string& title) {
    return ToPath(QFileDialog::getExistingDirectory(
        QApplication::activeWindow(), QString::fromStdString(title), ToQString(startDir)));
}

void QtUserDialogs::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(window_text::kMessageCaption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // a message holding "<b>" shows it, not bold text
    box.exec();
}

}  // namespace tarvik
