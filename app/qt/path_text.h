#pragma once

#include <QString>
#include <filesystem>

namespace tarvik {

// Paths cross between Qt and the core without loss: UTF-8 bytes on POSIX systems, wide
// characters on Windows.
std::filesystem::path ToPath(const QString& text);
QString ToQString(const std::filesystem::path& path);

}  // namespace tarvik
