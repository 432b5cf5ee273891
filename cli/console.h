#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "massage/common/message_sink.h"

namespace tarvik::cli {

// The two streams of the program: the summary and listings go to out, every text the window
// would show in a message box goes to err as one line.
struct Console {
    std::ostream& out;
    std::ostream& err;

    void Message(std::string_view text) const;
};

// Prints each message of the massage as one line on the error stream, as it comes.
class ConsoleMessageSink final : public MessageSink {
  public:
    explicit ConsoleMessageSink(const Console& console) : console_(console) {}
    void Show(const std::string& message) override { console_.Message(message); }

  private:
    const Console& console_;
};

}  // namespace tarvik::cli
