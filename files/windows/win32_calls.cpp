// The Win32 calls' table, holding the system's own.
#include "files/windows/win32_calls.h"

namespace tarvik {

Win32Calls& TheWin32Calls() {
    static Win32Calls calls;
    return calls;
}

}  // namespace tarvik
