// The window in Qt Widgets: its elements, shown as MainWindow tells, their clicks forwarded.
#pragma once

#include <QWidget>
#include <filesystem>

#include "app/main_window.h"
#include "app/mission_view.h"
#include "app/user_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvik {

class ElidedLabel;

// The window in Qt Widgets: builds the elements, shows what MainWindow tells it and forwards
// each click to MainWindow.
class QtMainWindow final : public QWidget, public MissionView {
    Q_OBJECT

  public:
    // places are where the start-up looks for the simulator's Utility8 folder.
    QtMainWindow(UserDialogs& dialogs, StartPlaces places, QWidget* parent = nullptr);
    ~QtMainWindow() override;

    MainWindow& Main() { return main_; }

    void SetEnabled(MissionButton button, bool enabled) override;
    void SetTarget(const std::string& caption, const std::string& installation) override;
    void ShowHint(const std::string& text) override;
    void MoveFocus(MissionButton button) override;
    void AcceptDrops(bool accept) override;
    void EndProgram(int exitStatus) override;

  protected:
    // A file dragged from a file manager is opened as Open opens one, while the window accepts
    // drops.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  signals:
    // The program is to end now with this exit status, without saving anything.
    void ProgramEnded(int exitStatus);

  private:
    void BuildElements();
    QPushButton* ButtonOf(MissionButton button) const;

    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QPushButton* OpenB_ = nullptr;
    ElidedLabel* ltarget_ = nullptr;
    QPushButton* MassageB_ = nullptr;
    QPushButton* ReportB_ = nullptr;
    QPushButton* WriteB_ = nullptr;
    QPlainTextEdit* HintT_ = nullptr;
    QPushButton* ExitB_ = nullptr;

    MainWindow main_;
};

}  // namespace tarvik
