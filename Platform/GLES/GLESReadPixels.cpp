#include "Platform/GLES/GLESReadPixels.h"

#include <cstddef>

#include "Platform/Blit/Blitter.h"

namespace GLES
{
GLenum ReadPixelsTopFirst(int width, int height, std::vector<uint8_t>& rgbaTopFirst)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const size_t rows = static_cast<size_t>(height);
    rgbaTopFirst.resize(rowBytes * rows);

    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaTopFirst.data());
    const GLenum error = glGetError();
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    if (error != GL_NO_ERROR)
        return error;

    // GL's first row is the bottom of the picture. The rows are swapped in
    // place, a row's copy at a time: a second frame-sized buffer to copy them
    // into would stay resident for the whole run.
    const Blit::PixelFormat rgba(32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
    Blit::FlipVertical({width, height, static_cast<int>(rowBytes), rgba, rgbaTopFirst.data()});
    return GL_NO_ERROR;
}
}
