#pragma once

// The ES 2.0 device factory's answers to the capability fill, asked of the
// current context through the device's GL entry points.

#include "Runtime/GfxDevice/GraphicsCaps.h"

class GraphicsCapsSourceGLES20 : public GraphicsCapsSource
{
public:
    const char* GetString(StringQuery query) override;
    bool GetInteger(IntegerQuery query, int& outValue) override;
    bool IsRenderTextureFormatComplete(RenderTextureFormat format) override;
};
