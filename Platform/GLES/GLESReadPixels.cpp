#include "Platform/GLES/GLESReadPixels.h"

#include <cstddef>

#include "Platform/Blit/Blitter.h"

namespace GLES
{
GLenum ReadPixelsTopFirst(int width, int height, std::vector<uint8_t>& rgbaTopFirst)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const size_t rows = static_cast<size_t>(height);
    // GL's first row is the bottom of the picture: it is read aside and its
    // rows copied back in reverse, cheaper than swapping them in place.
    thread_local std::vector<uint8_t> bottomFirst;
    bottomFirst.resize(rowBytes * rows);
    rgbaTopFirst.resize(rowBytes * rows);

    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    const GLenum error = glGetError();
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    if (error != GL_NO_ERROR)
        return error;

    Blit::CopyRowsReversed(bottomFirst.data(), rgbaTopFirst.data(), rowBytes, rows);
    return GL_NO_ERROR;
}
}
