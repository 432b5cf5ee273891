// The POSIX calls' table, holding the system's own.
#include "files/posix/posix_calls.h"

namespace tarvik {

PosixCalls& ThePosixCalls() {
    static PosixCalls calls;
    return calls;
}

}  // namespace tarvik
