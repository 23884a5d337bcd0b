// libFuzzer target: the camera picture readers (PNG, JPEG, PGM) over
// arbitrary bytes; the first byte picks the kind. With
// ZORVO_CAPTURE_FUZZ_SEEDS naming a directory it writes its seeds there.

#include "Platform/Capture/CaptureImageFile.h"
#include "Tools/DataSetWriter/TextureWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const char* const kKinds[] = {"a.png", "a.jpg", "a.pgm"};

std::vector<uint8_t> Png(int width, int height, uint32_t format)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = format;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 37);
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> file(size);
    png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
    file.resize(size);
    return file;
}

std::vector<uint8_t> Jpeg(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 11);
    return DataSetWriter::EncodeGreyJpeg(pixels.data(), width, height, 80);
}

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

void WriteSeed(const std::string& folder, const std::string& name, uint8_t kind, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file.put(char(kind));
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteSeeds(const std::string& folder)
{
    WriteSeed(folder, "grey.png", 0, Png(5, 3, PNG_FORMAT_GRAY));
    WriteSeed(folder, "rgba.png", 0, Png(4, 4, PNG_FORMAT_RGBA));
    WriteSeed(folder, "small.jpg", 1, Jpeg(16, 9));
    WriteSeed(folder, "wide.jpg", 1, Jpeg(40, 8));
    WriteSeed(folder, "binary.pgm", 2, Text("P5\n# seed\n2 2\n255\n\x01\x02\x03\x04"));
    WriteSeed(folder, "text.pgm", 2, Text("P2\n3 1\n255\n0 128 255\n"));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("ZORVO_CAPTURE_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    Capture::BgraPicture picture;
    if (Capture::DecodeImageFile(bytes, kKinds[data[0] % 3], picture))
    {
        // Every pixel the reader claims to have filled.
        volatile uint32_t sum = 0;
        const size_t count = size_t(picture.size.width) * size_t(picture.size.height) * 4;
        for (size_t i = 0; i < count; ++i)
            sum = sum + picture.pixels.at(i);
    }
    return 0;
}
