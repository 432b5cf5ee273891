// A message sink that keeps every message the massage shows, in order.
#pragma once

#include <string>
#include <vector>

#include "massage/common/message_sink.h"

namespace tarvik::test {

class RecordingSink final : public MessageSink {
  public:
    void Show(const std::string& message) override { messages.push_back(message); }

    std::vector<std::string> messages;
};

}  // namespace tarvik::test
