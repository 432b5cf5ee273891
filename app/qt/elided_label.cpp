// A one-line label that shows a path too long for it shortened around its installation.
#include "app/qt/elided_label.h"

#include <QPainter>

#include "app/qt/font_width.h"
#include "app/shortened_path.h"

namespace tarvik {

void ElidedLabel::SetInstallation(std::string installation) {
    installation_ = std::move(installation);
    update();
}

QString ElidedLabel::ShownText() const {
    return QString::fromStdString(ShortenedPath(text().toStdString(), installation_,
                                                contentsRect().width(), WidthIn(fontMetrics())));
}

QSize ElidedLabel::sizeHint() const {
    // Without a minimum width set, the width asked for is 0.
    return {minimumWidth(), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return sizeHint();
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), ShownText());
}

}  // namespace tarvik
