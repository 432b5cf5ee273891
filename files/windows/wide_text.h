// The program's UTF-8 texts to and from the wide-character (UTF-16) texts of the Win32 API.
#pragma once

#include <string>
#include <string_view>

// Without loss, for Windows code alone: app/win32/, cli/windows/ and files/windows/.
namespace tarvik {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace tarvik
