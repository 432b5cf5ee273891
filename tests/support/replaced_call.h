// A call of the file layer's table of system calls answered by a test's own while it lives.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace tarvik::test {

// Puts replacement in the place of one call of a platform's table (files/posix/posix_calls.h,
// files/windows/win32_calls.h), and the system's own back when it goes.
template <typename Signature>
class ReplacedCall {
  public:
    ReplacedCall(std::function<Signature>& call,
                 std::type_identity_t<std::function<Signature>> replacement)
        : call_(call), system_(std::exchange(call, std::move(replacement))) {}
    ReplacedCall(const ReplacedCall&) = delete;
    ReplacedCall& operator=(const ReplacedCall&) = delete;
    ~ReplacedCall() { call_ = std::move(system_); }

  private:
    std::function<Signature>& call_;
    std::function<Signature> system_;
};

}  // namespace tarvik::test
