// A function of a system DLL, looked up at run time.
#pragma once

#include <windows.h>

namespace tarvik {

// A function of a system DLL looked up at run time: null where the DLL or the function is
// missing.
template <typename Function>
Function LibraryFunction(HMODULE library, const char* name) {
    return library != nullptr
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
               : nullptr;
}

}  // namespace tarvik
