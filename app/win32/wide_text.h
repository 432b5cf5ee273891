#pragma once

#include <string>

namespace tarvik {

// The workflow's UTF-8 texts and the wide-character texts of the Win32 API, without loss.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& wide);

}  // namespace tarvik
