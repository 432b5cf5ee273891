// Paths between Qt and the core, without loss.
#pragma once

#include <QString>
#include <filesystem>

namespace tarvik {

// Paths cross between Qt and the core without loss, as the UTF-8 bytes of their names.
std::filesystem::path ToPath(const QString& text);
QString ToQString(const std::filesystem::path& path);

}  // namespace tarvik
