#pragma once

// The capability fill of OpenGL ES 1.1 contexts: GL strings, limits, the
// extension list, the fixed values of the fixed-function device and a
// framebuffer test of the 16-bit render-texture formats.

#include "Runtime/GfxDevice/GraphicsCaps.h"

// Answers the fill through the ES 1.1 device's GL entry points.
class GraphicsCapsSourceGLES : public GraphicsCapsSource
{
public:
    GraphicsCapsSourceGLES();
    ~GraphicsCapsSourceGLES() override;

    const char* GetString(StringQuery query) override;
    bool GetInteger(IntegerQuery query, int& outValue) override;
    bool IsRenderTextureFormatComplete(RenderTextureFormat format) override;
    // Whether an array object can be made and bound: Mesa lists
    // GL_OES_vertex_array_object in ES 1.1 contexts but rejects its calls.
    bool CanUseVertexArrayObjects();

private:
    // One framebuffer, 8x8 depth renderbuffer and texture shared by the
    // three format tests; made on the first test, deleted with the source.
    void CreateTestObjects();

    int m_SavedFramebuffer = 0;
    int m_SavedRenderbuffer = 0;
    unsigned m_Framebuffer = 0;
    unsigned m_DepthBuffer = 0;
    unsigned m_Texture = 0;
};

// The ES 1.1 fill after ReadGLStrings (the extension list must be read).
void InitializeCapsGLES(GraphicsCaps& caps, GraphicsCapsSource& source);
// ReadGLStrings and the ES 1.1 fill from the current context.
void ProbeCapabilitiesGLES(GraphicsCaps& caps);
