// The message sink: where the massage sends the messages the player must see.
#pragma once

#include <string>

namespace tarvik {

// Where the massage sends the messages the player must see; the window shows each one in a
// message box, the command line prints it. The massage goes on after each.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual void Show(const std::string& message) = 0;
};

}  // namespace tarvik
