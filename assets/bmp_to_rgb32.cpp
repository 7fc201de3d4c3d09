// Turns an uncompressed 24-bit BMP into the body of a C++ array of 0xffRRGGBB pixels, top row
// first: the layout of QImage::Format_RGB32, so the program can draw the picture straight from
// the array without decoding it at start-up.
//
//   bmp_to_rgb32 PICTURE.bmp OUT.inc
//
// Only the standard library, so the build needs nothing it does not already have.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int fail(const std::string& what)
{
    std::fprintf(stderr, "bmp_to_rgb32: %s\n", what.c_str());
    return 1;
}

std::uint32_t le(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: bmp_to_rgb32 PICTURE.bmp OUT.inc");
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    constexpr std::size_t headers = 14 + 40;
    if (bytes.size() < headers || bytes[0] != 'B' || bytes[1] != 'M')
        return fail(std::string(argv[1]) + " is no BMP file");
    const std::uint32_t offset = le(bytes, 10, 4);
    const auto width = std::int32_t(le(bytes, 18, 4));
    const auto height = std::int32_t(le(bytes, 22, 4));
    if (le(bytes, 14, 4) < 40 || le(bytes, 28, 2) != 24 || le(bytes, 30, 4) != 0 || width <= 0 ||
        height == 0)
        return fail(std::string(argv[1]) + " is not an uncompressed 24-bit BMP");
    // A positive height stores the rows bottom-up.
    const bool bottomUp = height > 0;
    const std::size_t rows = std::size_t(bottomUp ? height : -height);
    const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    if (bytes.size() < offset + rowBytes * rows)
        return fail(std::string(argv[1]) + " is cut short");

    std::ofstream out(argv[2]);
    out << "// " << width << " x " << rows << " pixels, 0xffRRGGBB, top row first; made by "
        << "bmp_to_rgb32 from the BMP.\n";
    char line[16];
    for (std::size_t y = 0; y < rows; ++y) {
        const std::size_t row = offset + (bottomUp ? rows - 1 - y : y) * rowBytes;
        for (std::size_t x = 0; x < std::size_t(width); ++x) {
            const unsigned char* bgr = &bytes[row + x * 3];
            std::snprintf(line, sizeof line, "0x%02x%02x%02x%02xu,", 0xff, bgr[2], bgr[1], bgr[0]);
            out << line << (x % 8 == 7 ? '\n' : ' ');
        }
    }
    out.close();
    return out ? 0 : fail(std::string("cannot write ") + argv[2]);
}
