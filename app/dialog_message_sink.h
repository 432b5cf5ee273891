// The massage's messages for the window, each in a message box of its own.
#pragma once

#include "app/user_dialogs.h"
#include "massage/common/message_sink.h"

namespace tarvik {

// The massage's messages, each in a message box of its own.
class DialogMessageSink final : public MessageSink {
  public:
    explicit DialogMessageSink(UserDialogs& dialogs) : dialogs_(dialogs) {}
    void Show(const std::string& message) override { dialogs_.ShowMessage(message); }

  private:
    UserDialogs& dialogs_;
};

}  // namespace tarvik
