#include "Tools/MarkerRender/Library/PictureFiles.h"

#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "ZEDI/Markers/PgmFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

bool WritePng(const std::string& path, const std::vector<uint8_t>& grey, int32_t width, int32_t height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_GRAY;
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, grey.data(), width, nullptr) != 0;
    png_image_free(&image);
    return written;
}

bool WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return std::fclose(file.release()) == 0 && complete;
}

}  // namespace

bool ParsePictureFormat(const std::string& name, PictureFormat& format)
{
    const std::pair<const char*, PictureFormat> formats[] = {
        {"pgm", PictureFormat::Pgm}, {"png", PictureFormat::Png}, {"nv12", PictureFormat::Nv12}};
    for (const auto& [text, value] : formats) {
        if (name == text) {
            format = value;
            return true;
        }
    }
    return false;
}

const char* PictureExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Pgm:
        return "pgm";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Nv12:
        return "nv12";
    }
    return "";
}

bool WritePicture(const std::string& path, PictureFormat format, const std::vector<uint8_t>& grey, int32_t width,
                  int32_t height)
{
    bool written = false;
    switch (format) {
    case PictureFormat::Pgm:
        written = ZEDI::Kit::WritePgm(path.c_str(), grey.data(), width, height);
        break;
    case PictureFormat::Png:
        written = WritePng(path, grey, width, height);
        break;
    case PictureFormat::Nv12:
        written = WriteRaw(path, GreyToNv12(grey, width, height));
        break;
    }
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
    return written;
}
