// The POSIX calls' table, holding the system's own, and what their errors say.
#include "files/posix/posix_calls.h"

#include <cerrno>

namespace tarvik {

PosixCalls& ThePosixCalls() {
    static PosixCalls calls;
    return calls;
}

bool KeptByNone(int code) {
    return code == ENOSYS || code == ENOTSUP;
}

}  // namespace tarvik
