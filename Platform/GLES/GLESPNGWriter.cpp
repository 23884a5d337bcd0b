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

void PutBigEndian(uint8_t* out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        *out++ = static_cast<uint8_t>(value >> shift);
}

bool WriteBigEndian(std::FILE* file, uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return std::fwrite(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
}

// A chunk: its length, its type and data, and their CRC. Written in place
// rather than gathered, so the packed picture is held once.
bool WriteChunk(std::FILE* file, const char (&type)[5], const uint8_t* data, size_t size)
{
    uint32_t crc = libdeflate_crc32(0, type, 4);
    // A null buffer would restart the check value rather than leave it.
    if (size > 0)
        crc = libdeflate_crc32(crc, data, size);
    return WriteBigEndian(file, static_cast<uint32_t>(size)) && std::fwrite(type, 1, 4, file) == 4 &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) && WriteBigEndian(file, crc);
}

size_t FilteredSize(int width, int height)
{
    return (1 + static_cast<size_t>(width) * 3) * static_cast<size_t>(height);
}

// Signature, header, one data chunk, end.
bool WritePNGFile(std::FILE* file, int width, int height, const uint8_t* deflated, size_t deflatedSize)
{
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 8 bits a channel, RGB, deflate, adaptive filtering by row, no interlace.
    uint8_t header[13] = {0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 0};
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header + 4, static_cast<uint32_t>(height));
    return std::fwrite(kSignature, 1, sizeof(kSignature), file) == sizeof(kSignature) &&
           WriteChunk(file, "IHDR", header, sizeof(header)) &&
           WriteChunk(file, "IDAT", deflated, deflatedSize) && WriteChunk(file, "IEND", nullptr, 0);
}

// Each row as the filter byte and the RGB differences to the pixel on its
// left. Every byte is written, so a buffer kept from the last frame of the
// same size is reused as it is.
void FilterRowsForPNG(int width, int height, const uint8_t* topFirst, size_t bytesPerPixel,
                      void (*filterRow)(const uint8_t*, int, uint8_t*), std::vector<uint8_t>& filtered)
{
    if (width <= 0 || height <= 0 || topFirst == nullptr)
    {
        filtered.clear();
        return;
    }
    const size_t pixels = static_cast<size_t>(width);
    const size_t filteredRowBytes = 1 + pixels * 3;
    filtered.resize(FilteredSize(width, height));
    for (size_t row = 0; row < static_cast<size_t>(height); ++row)
    {
        uint8_t* out = filtered.data() + row * filteredRowBytes;
        *out = kSubFilter;
        filterRow(topFirst + row * pixels * bytesPerPixel, width, out + 1);
    }
}
}

// The drawable is opaque, so the alpha byte is dropped.
void FilterRGBARowsForPNG(int width, int height, const uint8_t* rgbaTopFirst, std::vector<uint8_t>& filtered)
{
    FilterRowsForPNG(width, height, rgbaTopFirst, 4, SubFilterOpaqueRow, filtered);
}

void FilterRGB565RowsForPNG(int width, int height, const uint8_t* rgb565TopFirst, std::vector<uint8_t>& filtered)
{
    FilterRowsForPNG(width, height, rgb565TopFirst, 2, SubFilterRGB565Row, filtered);
}

bool WriteFilteredRowsToPNG(const std::string& path, int width, int height, const std::vector<uint8_t>& filtered,
                            std::string& error)
{
    if (width <= 0 || height <= 0 || filtered.empty() || filtered.size() != FilteredSize(width, height))
    {
        error = "no pixels to write for '" + path + "'";
        return false;
    }
    thread_local std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(kCompressionLevel));
    // Kept by each writer from frame to frame: the packed bytes of one
    // frame are the room of the next.
    thread_local std::vector<uint8_t> deflated;
    size_t deflatedSize = 0;
    if (compressor != nullptr)
    {
        // Captured frames pack to a sixth of their filtered rows or less, so
        // the packed bytes get a quarter of that first: room for the worst
        // case would be as large as the rows and resident in every writer.
        // A frame that does not fit is packed again with that room.
        for (const size_t room : {filtered.size() / 4, libdeflate_zlib_compress_bound(compressor.get(), filtered.size())})
        {
            if (deflated.size() < room)
                deflated.resize(room);
            deflatedSize = libdeflate_zlib_compress(compressor.get(), filtered.data(), filtered.size(),
                                                    deflated.data(), room);
            if (deflatedSize != 0)
                break;
        }
    }
    if (deflatedSize == 0)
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
    const bool written = WritePNGFile(file, width, height, deflated.data(), deflatedSize);
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return true;
    std::remove(path.c_str());
    error = "cannot write '" + path + "'";
    return false;
}

bool WriteRGBAPixelsToPNG(const std::string& path, int width, int height, const uint8_t* rgbaTopFirst,
                          std::string& error)
{
    std::vector<uint8_t> filtered;
    FilterRGBARowsForPNG(width, height, rgbaTopFirst, filtered);
    return WriteFilteredRowsToPNG(path, width, height, filtered, error);
}
}
