// Writes the window's icon as its pixels, which the window then takes without an image reader:
//   icon_pixels IMAGE OUTPUT
// OUTPUT holds the width and the height, then the pixels row by row, each a premultiplied ARGB
// value, as Qt keeps them on the screen: 32-bit words, little-endian.
#include <QFile>
#include <QImage>
#include <cstdio>

namespace {

void AppendWord(QByteArray& bytes, quint32 value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xffu));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels IMAGE OUTPUT\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1]))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "icon_pixels: %s cannot be read as an image\n", argv[1]);
        return 1;
    }
    QByteArray bytes;
    AppendWord(bytes, static_cast<quint32>(image.width()));
    AppendWord(bytes, static_cast<quint32>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            AppendWord(bytes, row[x]);
        }
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
        !output.flush()) {
        std::fprintf(stderr, "icon_pixels: %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
