#include "Tools/DemoReport/ContactSheet.h"

#include "Platform/Capture/CaptureImageFile.h"

#include <png.h>

#include <cstdio>

namespace {

constexpr int32_t kGap = 4;
constexpr uint8_t kGround = 24;

// Each pixel the mean of a shrink x shrink block, BGRA in, RGB into the sheet.
void PasteShrunk(const Capture::BgraPicture& picture, int32_t shrink, std::vector<uint8_t>& sheet, int32_t sheetWidth,
                 int32_t left, int32_t top)
{
    const int32_t width = picture.size.width / shrink;
    const int32_t height = picture.size.height / shrink;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            int32_t sums[3] = {0, 0, 0};
            for (int32_t dy = 0; dy < shrink; ++dy) {
                for (int32_t dx = 0; dx < shrink; ++dx) {
                    const size_t at = 4 * (size_t(y * shrink + dy) * size_t(picture.size.width) + size_t(x * shrink + dx));
                    for (int32_t c = 0; c < 3; ++c) {
                        sums[c] += picture.pixels[at + size_t(2 - c)];
                    }
                }
            }
            const size_t to = 3 * (size_t(top + y) * size_t(sheetWidth) + size_t(left + x));
            for (int32_t c = 0; c < 3; ++c) {
                sheet[to + size_t(c)] = uint8_t(sums[c] / (shrink * shrink));
            }
        }
    }
}

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& pictures, int32_t step, int32_t shrink, int32_t columns,
                       const std::string& path)
{
    std::vector<Capture::BgraPicture> chosen;
    for (size_t i = 0; i < pictures.size(); i += size_t(step)) {
        Capture::BgraPicture& picture = chosen.emplace_back();
        if (!Capture::ReadImageFile(pictures[i], picture)) {
            return false;
        }
        if (picture.size != chosen.front().size) {
            std::fprintf(stderr, "%s is not the size of %s\n", pictures[i].c_str(), pictures.front().c_str());
            return false;
        }
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "no pictures for the contact sheet\n");
        return false;
    }
    const int32_t tileWidth = chosen.front().size.width / shrink;
    const int32_t tileHeight = chosen.front().size.height / shrink;
    const int32_t rows = (int32_t(chosen.size()) + columns - 1) / columns;
    const int32_t width = kGap + columns * (tileWidth + kGap);
    const int32_t height = kGap + rows * (tileHeight + kGap);
    std::vector<uint8_t> sheet(size_t(width) * size_t(height) * 3, kGround);
    for (size_t i = 0; i < chosen.size(); ++i) {
        const int32_t column = int32_t(i) % columns;
        const int32_t row = int32_t(i) / columns;
        PasteShrunk(chosen[i], shrink, sheet, width, kGap + column * (tileWidth + kGap),
                    kGap + row * (tileHeight + kGap));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, sheet.data(), 3 * width, nullptr) != 0;
    png_image_free(&image);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return written;
}
