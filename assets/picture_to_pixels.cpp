// Turns a picture into the body of a C++ array of 32-bit pixels, top row first, in the layout of
// a QImage format the screen draws without conversion, so the program can wrap the array in a
// QImage at start-up instead of decoding the picture.
//
//   picture_to_pixels PICTURE OUT.inc rgb32|argb32pm
//
//   rgb32      QImage::Format_RGB32, 0xffRRGGBB: opaque pictures
//   argb32pm   QImage::Format_ARGB32_Premultiplied: pictures with a transparent ground

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 4 ||
        (std::strcmp(argv[3], "rgb32") != 0 && std::strcmp(argv[3], "argb32pm") != 0)) {
        std::fprintf(stderr, "usage: picture_to_pixels PICTURE OUT.inc rgb32|argb32pm\n");
        return 1;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fprintf(stderr, "picture_to_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const bool opaque = std::strcmp(argv[3], "rgb32") == 0;
    const QImage pixels = picture.convertToFormat(opaque ? QImage::Format_RGB32
                                                         : QImage::Format_ARGB32_Premultiplied);
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "picture_to_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// %d x %d pixels, %s, top row first; made by picture_to_pixels.\n",
                 pixels.width(), pixels.height(), argv[3]);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            std::fprintf(out, "0x%08xu,%c", line[x], x % 8 == 7 ? '\n' : ' ');
        if (pixels.width() % 8 != 0)
            std::fputc('\n', out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
