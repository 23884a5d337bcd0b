#pragma once

// Image sequences written at test time: frame k is a flat grey picture of
// level FrameGreyLevel(k), so content, count and order can be checked.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

inline uint8_t FrameGreyLevel(int frame)
{
    return uint8_t(20 + 30 * frame);
}

// BT.601 video-range luma of a grey level.
inline uint8_t GreyLuma(uint8_t level)
{
    return uint8_t(((66 + 129 + 25) * level + 128) / 256 + 16);
}

// Rows packed, in libpng's simplified format (PNG_FORMAT_RGB, PNG_FORMAT_GRAY).
inline void WritePng(const std::string& path, int width, int height, uint32_t format, const std::vector<uint8_t>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = format;
    ASSERT_NE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr), 0) << path;
}

// Rows packed, 3 bytes a pixel.
inline void WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels)
{
    WritePng(path, width, height, PNG_FORMAT_RGB, pixels);
}

inline void WriteGreyPng(const std::string& path, int width, int height, uint8_t level)
{
    WriteRgbPng(path, width, height, std::vector<uint8_t>(size_t(width) * height * 3, level));
}

inline void WriteGreyPgm(const std::string& path, int width, int height, uint8_t level)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fprintf(file, "P5\n# written by the test\n%d %d\n255\n", width, height);
    const std::vector<uint8_t> pixels(size_t(width) * height, level);
    std::fwrite(pixels.data(), 1, pixels.size(), file);
    std::fclose(file);
}

// Removes folder when the process ends: each test runs in a process of its
// own, and the folders of every run would pile up in the temporary directory.
inline void RemoveWhenTheProcessEnds(const std::filesystem::path& folder)
{
    static struct Written
    {
        std::vector<std::filesystem::path> folders;
        ~Written()
        {
            for (const std::filesystem::path& written : folders)
            {
                std::error_code ignored;
                std::filesystem::remove_all(written, ignored);
            }
        }
    } written;
    written.folders.push_back(folder);
}

// A fresh folder under the temporary directory with frameCount PNG frames,
// removed when the process ends.
inline std::string MakeSequenceFolder(const std::string& name, int frameCount, int width, int height)
{
    // Test binaries run side by side, and a binary run by hand must not leave
    // frames in the source tree: the process id keeps their folders apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zorvo-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    RemoveWhenTheProcessEnds(folder);
    for (int k = 0; k < frameCount; ++k)
    {
        char file[32];
        std::snprintf(file, sizeof(file), "frame%03d.png", k);
        WriteGreyPng((folder / file).string(), width, height, FrameGreyLevel(k));
    }
    return folder.string();
}
