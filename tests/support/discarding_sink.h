#pragma once

#include <string>

#include "massage/common/message_sink.h"

namespace tarvik::test {

// Drops every message: for runs that look only at the campaign, not at what the player reads.
class DiscardingSink final : public MessageSink {
  public:
    void Show(const std::string&) override {}
};

}  // namespace tarvik::test
