#include "Platform/GLES/GLESReadPixels.h"

#include <cstddef>

#include "Platform/Blit/Blitter.h"

namespace GLES
{
namespace
{
GLenum ReadPixelsTopFirst(int width, int height, GLenum format, GLenum type, const Blit::PixelFormat& layout,
                          std::vector<uint8_t>& topFirst)
{
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(layout.BytesPerPixel());
    const size_t rows = static_cast<size_t>(height);
    topFirst.resize(rowBytes * rows);

    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // Rows packed tight, whatever their width.
    glPixelStorei(GL_PACK_ALIGNMENT, layout.BytesPerPixel());
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glReadPixels(0, 0, width, height, format, type, topFirst.data());
    const GLenum error = glGetError();
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    if (error != GL_NO_ERROR)
        return error;

    // GL's first row is the bottom of the picture. The rows are swapped in
    // place, a row's copy at a time: a second frame-sized buffer to copy them
    // into would stay resident for the whole run.
    Blit::FlipVertical({width, height, static_cast<int>(rowBytes), layout, topFirst.data()});
    return GL_NO_ERROR;
}
}

GLenum ReadPixelsTopFirst(int width, int height, std::vector<uint8_t>& rgbaTopFirst)
{
    const Blit::PixelFormat rgba(32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
    return ReadPixelsTopFirst(width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba, rgbaTopFirst);
}

bool ReadsRGB565Pixels()
{
    GLint format = 0, type = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return format == GL_RGB && type == GL_UNSIGNED_SHORT_5_6_5;
}

GLenum ReadRGB565PixelsTopFirst(int width, int height, std::vector<uint8_t>& rgb565TopFirst)
{
    const Blit::PixelFormat rgb565(16, 0xF800u, 0x07E0u, 0x001Fu, 0);
    return ReadPixelsTopFirst(width, height, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, rgb565, rgb565TopFirst);
}
}
