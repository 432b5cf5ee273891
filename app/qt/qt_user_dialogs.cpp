// The window's dialogs in Qt: file dialogs and message boxes over the active window.
#include "app/qt/qt_user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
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
                                                  const std::string& title,
                                                  const std::string& explanation) {
    // Qt's own dialog, which has room for what to choose: the desktop's shows only the title,
    // which a window manager may cut.
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       ToQString(startDir));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* text = new QLabel(QString::fromStdString(explanation), &dialog);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        grid->addWidget(text, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return ToPath(dialog.selectedFiles().constFirst());
}

void QtUserDialogs::ShowMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(window_text::kMessageCaption),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // a message holding "<b>" shows it, not bold text
    box.exec();
}

}  // namespace tarvik
