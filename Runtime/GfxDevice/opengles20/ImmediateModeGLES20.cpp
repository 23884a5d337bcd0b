// Immediate mode of the ES 2.0 device: vertices gather in client memory and
// go to GL as one draw from the dynamic buffer at ImmediateEnd.

#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/VBOGLES20.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"

void GfxDeviceGLES20::ImmediateBegin(int primitiveKind)
{
    m_ImmediateKind = primitiveKind;
    m_ImmediateVertices.clear();
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_CurrentVertex.normal[0] = x;
    m_CurrentVertex.normal[1] = y;
    m_CurrentVertex.normal[2] = z;
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= 8)
    {
        ReportMessage("Invalid unit for texcoord", 0, __FILE__, __LINE__, kLogFlagError);
        return;
    }
    m_CurrentVertex.texCoords[unit][0] = x;
    m_CurrentVertex.texCoords[unit][1] = y;
    m_CurrentVertex.texCoords[unit][2] = z;
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    for (int unit = 0; unit < std::min(gGraphicsCaps.maxTexCoords, 8); ++unit)
        ImmediateTexCoord(unit, x, y, z);
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    m_CurrentVertex.color[0] = static_cast<uint8_t>(Clamp01(r) * 255.0f);
    m_CurrentVertex.color[1] = static_cast<uint8_t>(Clamp01(g) * 255.0f);
    m_CurrentVertex.color[2] = static_cast<uint8_t>(Clamp01(b) * 255.0f);
    m_CurrentVertex.color[3] = static_cast<uint8_t>(Clamp01(a) * 255.0f);
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_ImmediateVertices.size();
    const size_t group = m_ImmediateKind == kPrimitiveTriangles ? 3 : 4;
    if (count > 2043 && count % group == 0)
    {
        ImmediateEnd();
        ImmediateBegin(m_ImmediateKind);
    }
    m_CurrentVertex.position[0] = x;
    m_CurrentVertex.position[1] = y;
    m_CurrentVertex.position[2] = z;
    m_ImmediateVertices.push_back(m_CurrentVertex);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    const int count = static_cast<int>(m_ImmediateVertices.size());
    if (count == 0)
        return;
    ResetVertexAttributesGLES20();
    const size_t bytes = count * sizeof(ImmediateVertexGLES20);
    uint8_t* vertices = static_cast<uint8_t*>(ReserveDynamicBufferMemory(GL_ARRAY_BUFFER, bytes));
    // Memory the buffer could not allocate: the batch is dropped, not drawn.
    if (vertices == nullptr)
    {
        m_ImmediateVertices.clear();
        return;
    }
    std::memcpy(vertices, m_ImmediateVertices.data(), bytes);
    if (m_ImmediateKind == kPrimitiveQuads && m_QuadIndexBuffer == 0)
    {
        GLES20_CALL(GenBuffers, 1, &m_QuadIndexBuffer);
        GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        GLES20_CALL(BufferData, GL_ELEMENT_ARRAY_BUFFER, 1024 * 6 * sizeof(uint16_t), m_QuadIndices.data(),
                    GL_STATIC_DRAW);
        GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    GLuint arrayBuffer = CommitDynamicBufferMemory(bytes);
    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, arrayBuffer);
    GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, m_ImmediateKind == kPrimitiveQuads ? m_QuadIndexBuffer : 0);
    const uint8_t* base = arrayBuffer == 0 ? vertices : nullptr;
    const GLsizei stride = sizeof(ImmediateVertexGLES20);
    GLES20_CALL(VertexAttribPointer, 0, 3, GL_FLOAT, GL_FALSE, stride, base + 0);
    GLES20_CALL(EnableVertexAttribArray, 0);
    GLES20_CALL(VertexAttribPointer, 2, 3, GL_FLOAT, GL_FALSE, stride, base + 12);
    GLES20_CALL(EnableVertexAttribArray, 2);
    GLES20_CALL(VertexAttribPointer, 1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 24);
    GLES20_CALL(EnableVertexAttribArray, 1);
    for (int unit = 0; unit < std::min(gGraphicsCaps.maxTexUnits, 8); ++unit)
    {
        if (3 + unit >= gGraphicsCaps.maxVertexAttribs)
            break;
        GLES20_CALL(VertexAttribPointer, 3 + unit, 3, GL_FLOAT, GL_FALSE, stride, base + 28 + 12 * unit);
        GLES20_CALL(EnableVertexAttribArray, 3 + unit);
    }
    SetVertexColorsPresent(true);
    BeforeDrawCall(true);

    int64_t start = GetGfxTicks();
    int primitives = 0;
    switch (m_ImmediateKind)
    {
        case kPrimitiveTriangles:
            GLES20_CALL(DrawArrays, GL_TRIANGLES, 0, count);
            primitives = count / 3;
            break;
        case kPrimitiveTriangleStripDeprecated:
            GLES20_CALL(DrawArrays, GL_TRIANGLE_STRIP, 0, count);
            primitives = std::max(count - 2, 0);
            break;
        case kPrimitiveQuads:
            // Whole quads only: a trailing partial quad has no indices.
            GLES20_CALL(DrawElements, GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
            primitives = count / 4 * 2;
            break;
        default:
            GLES20_CALL(DrawArrays, GL_LINES, 0, count);
            primitives = count / 2;
            break;
    }
    m_Stats.RecordDrawStats(primitives, count, GetGfxTicks() - start, 0);

    GLES20_CALL(BindBuffer, GL_ARRAY_BUFFER, 0);
    GLES20_CALL(BindBuffer, GL_ELEMENT_ARRAY_BUFFER, 0);
    ResetVertexAttributesGLES20();
    m_ImmediateVertices.clear();
}
