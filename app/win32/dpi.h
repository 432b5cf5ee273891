// The dots per inch of a window's monitor, and of the system.
#pragma once

#include <windows.h>

namespace tarvik {

// The dots per inch of the monitor a window is on. Windows before 10 know only the
// system's DPI, which is then the answer.
UINT WindowDpi(HWND window);
// The DPI the system's metrics (such as its message font) are given in.
UINT SystemDpi();

}  // namespace tarvik
