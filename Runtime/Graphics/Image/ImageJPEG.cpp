#include "Runtime/Graphics/Image/ImageCodecs.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
struct ErrorManager
{
    jpeg_error_mgr standard;
    std::jmp_buf exit;
};

// Reads from memory; once the data is used up it hands out an end-of-image
// marker, so a truncated file ends cleanly with what arrived.
struct MemorySource
{
    jpeg_source_mgr standard;
    JOCTET endOfImage[2];
};

void ReportMessage(j_common_ptr decompressor)
{
    char text[JMSG_LENGTH_MAX];
    decompressor->err->format_message(decompressor, text);
    WarningStringMsg("JPEG: %s", text);
}

[[noreturn]] void ExitWithError(j_common_ptr decompressor)
{
    decompressor->err->output_message(decompressor);
    std::longjmp(reinterpret_cast<ErrorManager*>(decompressor->err)->exit, 1);
}

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillWithEndOfImage(j_decompress_ptr decompressor)
{
    MemorySource& source = *reinterpret_cast<MemorySource*>(decompressor->src);
    WARNMS(decompressor, JWRN_JPEG_EOF);
    source.endOfImage[0] = 0xFF;
    source.endOfImage[1] = JPEG_EOI;
    source.standard.next_input_byte = source.endOfImage;
    source.standard.bytes_in_buffer = 2;
    return TRUE;
}

void SkipInput(j_decompress_ptr decompressor, long count)
{
    jpeg_source_mgr& source = *decompressor->src;
    while (count > static_cast<long>(source.bytes_in_buffer))
    {
        count -= static_cast<long>(source.bytes_in_buffer);
        source.fill_input_buffer(decompressor);
    }
    if (count > 0)
    {
        source.next_input_byte += count;
        source.bytes_in_buffer -= static_cast<size_t>(count);
    }
}

void JPEGMemorySource(j_decompress_ptr decompressor, const uint8_t* data, size_t size)
{
    void* memory = decompressor->mem->alloc_small(reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(MemorySource));
    MemorySource& source = *static_cast<MemorySource*>(memory);
    source.standard.init_source = InitSource;
    source.standard.fill_input_buffer = FillWithEndOfImage;
    source.standard.skip_input_data = SkipInput;
    source.standard.resync_to_restart = jpeg_resync_to_restart;
    source.standard.term_source = TermSource;
    source.standard.next_input_byte = data;
    source.standard.bytes_in_buffer = size;
    decompressor->src = &source.standard;
}

// Kept apart from the caller so that no object with a destructor lives in
// the frame that the library's error jump returns to.
bool ReadJPEG(jpeg_decompress_struct& decompressor, ErrorManager& errors, const uint8_t* data, size_t size, DecodedImage& image)
{
    if (setjmp(errors.exit))
        return false;
    jpeg_create_decompress(&decompressor);
    JPEGMemorySource(&decompressor, data, size);
    jpeg_read_header(&decompressor, TRUE);
    if (decompressor.image_width > static_cast<JDIMENSION>(kMaxTextureSide) ||
        decompressor.image_height > static_cast<JDIMENSION>(kMaxTextureSide) ||
        !DecodedImageFits("JPEG", decompressor.image_width, decompressor.image_height))
        return false;
    jpeg_start_decompress(&decompressor);
    const int width = static_cast<int>(decompressor.output_width);
    const int height = static_cast<int>(decompressor.output_height);
    const int components = decompressor.output_components;
    if (components != 3 && components != 1)
        return false;
    const int stride = width * components;
    JSAMPARRAY line = decompressor.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&decompressor), JPOOL_IMAGE, stride, 1);
    image.width = width;
    image.height = height;
    image.format = kTexFormatRGB24;
    image.pixels.resize(static_cast<size_t>(width) * height * 3);
    while (decompressor.output_scanline < decompressor.output_height)
    {
        const int scanline = static_cast<int>(decompressor.output_scanline);
        jpeg_read_scanlines(&decompressor, line, 1);
        uint8_t* out = image.pixels.data() + static_cast<size_t>(height - 1 - scanline) * width * 3;
        for (int x = 0; x < width; ++x)
            for (int channel = 0; channel < 3; ++channel)
                out[x * 3 + channel] = line[0][x * components + (components == 3 ? channel : 0)];
    }
    jpeg_finish_decompress(&decompressor);
    return true;
}
}

bool DecodeJPEGImage(const uint8_t* data, size_t size, DecodedImage& image)
{
    if (data == nullptr || size == 0)
        return false;
    jpeg_decompress_struct decompressor{};
    ErrorManager errors{};
    decompressor.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = ExitWithError;
    errors.standard.output_message = ReportMessage;
    const bool decoded = ReadJPEG(decompressor, errors, data, size, image);
    jpeg_destroy_decompress(&decompressor);
    if (!decoded)
        image = DecodedImage();
    return decoded;
}
