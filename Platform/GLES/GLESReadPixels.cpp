#include "Platform/GLES/GLESReadPixels.h"

#include <algorithm>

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

    // GL's first row is the bottom of the picture.
    uint8_t* const data = rgbaTopFirst.data();
    for (size_t top = 0; top < rows / 2; ++top)
        std::swap_ranges(data + top * rowBytes, data + (top + 1) * rowBytes, data + (rows - 1 - top) * rowBytes);
    return GL_NO_ERROR;
}
}
