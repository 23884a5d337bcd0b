#include "Platform/GLES/GLESPNGWriter.h"

#include "Platform/GLES/PNGRowFilter.h"

#include <libdeflate.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace GLES
{
namespace
{
// Captured frames are large flat areas of few colours: the sub filter and
// the fastest deflate level pack them nearly as small as slower settings.
constexpr int kCompressionLevel = 1;
constexpr uint8_t kSubFilter = 1;

struct CompressorDeleter
{
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: its length, its type and data, and their CRC.
void AppendChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size)
{
    AppendBigEndian(out, static_cast<uint32_t>(size));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    AppendBigEndian(out, libdeflate_crc32(0, out.data() + typeAt, size + 4));
}

// Each row as the filter byte and the RGB differences to the pixel on its
// left; the drawable is opaque, so the alpha byte is dropped.
std::vector<uint8_t> FilterRows(int width, int height, const uint8_t* rgba)
{
    const size_t pixels = static_cast<size_t>(width);
    const size_t filteredRowBytes = 1 + pixels * 3;
    std::vector<uint8_t> filtered(filteredRowBytes * static_cast<size_t>(height));
    for (size_t row = 0; row < static_cast<size_t>(height); ++row)
    {
        uint8_t* out = filtered.data() + row * filteredRowBytes;
        *out = kSubFilter;
        SubFilterOpaqueRow(rgba + row * pixels * 4, width, out + 1);
    }
    return filtered;
}

// The whole file in memory: signature, header, one data chunk, end.
bool EncodePNG(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& file)
{
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    if (compressor == nullptr)
        return false;
    const std::vector<uint8_t> filtered = FilterRows(width, height, rgba);
    std::vector<uint8_t> deflated(libdeflate_zlib_compress_bound(compressor.get(), filtered.size()));
    const size_t deflatedSize =
        libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(), deflated.data(), deflated.size());
    if (deflatedSize == 0)
        return false;

    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.assign(kSignature, kSignature + sizeof(kSignature));
    std::vector<uint8_t> header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a channel, RGB, deflate, adaptive filtering by row, no interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    AppendChunk(file, "IHDR", header.data(), header.size());
    AppendChunk(file, "IDAT", deflated.data(), deflatedSize);
    AppendChunk(file, "IEND", nullptr, 0);
    return true;
}
}

bool WriteRGBAPixelsToPNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst,
                          std::string& error)
{
    if (width <= 0 || height <= 0 || rgbaTopFirst == nullptr)
    {
        error = "no pixels to write for '" + path + "'";
        return false;
    }
    std::vector<uint8_t> encoded;
    if (!EncodePNG(width, height, rgbaTopFirst, encoded))
    {
        error = "cannot write '" + path + "': out of memory";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = "cannot write '" + path + "'";
        return false;
    }
    const bool written = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    std::remove(path.c_str());
    error = "cannot write '" + path + "'";
    return false;
}
}
