// Paths between Qt and the core, without loss.
#include "app/qt/path_text.h"

#include <QFile>

namespace tarvik {

std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

QString ToQString(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace tarvik
