// A Qt font's measure of the texts the window's rules fit into its elements.
#include "app/qt/font_width.h"

#include <QString>

namespace tarvik {

TextWidth WidthIn(const QFontMetrics& metrics) {
    return [metrics](std::string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
}

}  // namespace tarvik
