#include "app/qt_user_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace tarvik {

QString QtUserDialogs::ChooseMissionFile(const QString& startDir) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), startDir,
                                        QStringLiteral("*.mis"));
}

QString QtUserDialogs::ChooseReportFile(const QString& startDir, const QString& proposedName) {
    // The report replaces a file of the chosen name without a further question.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                        QDir(startDir).filePath(proposedName), QString(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void QtUserDialogs::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tarvik"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // a message holding "<b>" shows it, not bold text
    box.exec();
}

}  // namespace tarvik
