#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"

namespace
{
RenderBufferManager* gRenderBufferManager = nullptr;
}

RenderBufferManager* GetRenderBufferManager()
{
    return gRenderBufferManager;
}

void SetRenderBufferManager(RenderBufferManager* manager)
{
    gRenderBufferManager = manager;
}
