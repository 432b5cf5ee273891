// A message sink that drops every message, for runs that look only at the campaign.
#pragma once

#include <string>

#include "massage/common/message_sink.h"

namespace tarvik::test {

class DiscardingSink final : public MessageSink {
  public:
    void Show(const std::string&) override {}
};

}  // namespace tarvik::test
