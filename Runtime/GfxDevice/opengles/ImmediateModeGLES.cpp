#include "Runtime/GfxDevice/opengles/ImmediateModeGLES.h"

#include <algorithm>
#include <cstddef>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/VBOGLES.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// A batch is drawn once it holds this many vertices and a whole primitive.
constexpr size_t kImmediateFlushThreshold = 251;

uint8_t ColorComponentToByte(float value)
{
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}
}

ImmediateModeGLES::ImmediateModeGLES() : quadIndices(kImmediateQuadCountGLES * 6)
{
    FillQuadIndices(quadIndices.data(), kImmediateQuadCountGLES);
}

void GfxDeviceGLES::ImmediateBegin(int primitiveKind)
{
    m_State.immediate.mode = primitiveKind;
    m_State.immediate.vertices.clear();
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z)
{
    ImmediateModeGLES& immediate = m_State.immediate;
    const size_t count = immediate.vertices.size();
    if (count > kImmediateFlushThreshold)
    {
        const size_t primitiveSize = immediate.mode == kPrimitiveTriangles ? 3 : 4;
        if (count % primitiveSize == 0)
        {
            const int mode = immediate.mode;
            ImmediateEnd();
            ImmediateBegin(mode);
        }
    }
    immediate.current.vertex[0] = x;
    immediate.current.vertex[1] = y;
    immediate.current.vertex[2] = z;
    immediate.vertices.push_back(immediate.current);
}

void GfxDeviceGLES::ImmediateNormal(float x, float y, float z)
{
    m_State.immediate.current.normal[0] = x;
    m_State.immediate.current.normal[1] = y;
    m_State.immediate.current.normal[2] = z;
}

void GfxDeviceGLES::ImmediateColor(float r, float g, float b, float a)
{
    uint8_t* color = m_State.immediate.current.color;
    color[0] = ColorComponentToByte(r);
    color[1] = ColorComponentToByte(g);
    color[2] = ColorComponentToByte(b);
    color[3] = ColorComponentToByte(a);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float)
{
    for (float(&coords)[2] : m_State.immediate.current.texCoords)
    {
        coords[0] = x;
        coords[1] = y;
    }
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float x, float y, float)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnitsGLES)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_State.immediate.current.texCoords[unit][0] = x;
    m_State.immediate.current.texCoords[unit][1] = y;
}

void GfxDeviceGLES::ImmediateEnd()
{
    if (m_State.immediate.vertices.empty())
        return;
    ImmediateDrawBuffered();
    DisableClientArrays();
    m_State.immediate.vertices.clear();
}

void GfxDeviceGLES::ImmediateDrawBuffered()
{
    ImmediateModeGLES& immediate = m_State.immediate;
    const ImmediateVertexGLES* first = immediate.vertices.data();
    constexpr GLsizei kStride = sizeof(ImmediateVertexGLES);

    GLES_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    GLES_CALL(EnableClientState, GL_VERTEX_ARRAY);
    GLES_CALL(VertexPointer, 3, GL_FLOAT, kStride, first->vertex);
    GLES_CALL(EnableClientState, GL_NORMAL_ARRAY);
    GLES_CALL(NormalPointer, GL_FLOAT, kStride, first->normal);
    GLES_CALL(EnableClientState, GL_COLOR_ARRAY);
    GLES_CALL(ColorPointer, 4, GL_UNSIGNED_BYTE, kStride, first->color);
    const int unitCount = std::min(gGraphicsCaps.maxTexUnits, kMaxSupportedTextureUnitsGLES);
    for (int unit = 0; unit < unitCount; ++unit)
    {
        GLES_CALL(ClientActiveTexture, GL_TEXTURE0 + unit);
        GLES_CALL(EnableClientState, GL_TEXTURE_COORD_ARRAY);
        GLES_CALL(TexCoordPointer, 2, GL_FLOAT, kStride, first->texCoords[unit]);
    }

    BeforeDrawCall(true);

    const int count = static_cast<int>(immediate.vertices.size());
    int primitives = 0;
    switch (immediate.mode)
    {
    case kPrimitiveTriangles:
        GLES_CALL(DrawArrays, GL_TRIANGLES, 0, count);
        primitives = count / 3;
        break;
    case kPrimitiveTriangleStripDeprecated:
        GLES_CALL(DrawArrays, GL_TRIANGLE_STRIP, 0, count);
        primitives = count - 2;
        break;
    case kPrimitiveQuads:
        // Only whole quads: a trailing incomplete one would index past the buffered vertices.
        GLES_CALL(DrawElements, GL_TRIANGLES, (count / 4) * 6, GL_UNSIGNED_SHORT, immediate.quadIndices.data());
        primitives = count / 2;
        break;
    case kPrimitiveLines:
        GLES_CALL(DrawArrays, GL_LINES, 0, count);
        primitives = count / 2;
        break;
    default:
        return;
    }
    RecordDrawStats(primitives, count, 0, 0);
}
