#include "Runtime/Camera/ScreenshotTiles.h"

#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"

void RenderScreenshotTile(int columnOffset, int rowOffset, int superSize)
{
    RenderManager& manager = GetRenderManager();
    std::vector<PPtr<Camera>> cameras(manager.GetScreenCameras().begin(), manager.GetScreenCameras().end());
    const float size = static_cast<float>(superSize);
    for (const PPtr<Camera>& reference : cameras)
    {
        Camera* camera = reference;
        if (camera == nullptr)
            continue;
        camera->ResetProjectionMatrix();
        const Rectf rect = camera->GetPixelRect();
        const float dx = (static_cast<float>(columnOffset) / size - 0.5f) / (rect.width * 0.5f);
        const float dy = (static_cast<float>(rowOffset) / size - 0.5f) / (rect.height * 0.5f);
        Matrix4x4f projection = camera->GetProjectionMatrix();
        if (camera->GetOrthographic())
        {
            projection.Get(0, 3) -= dx;
            projection.Get(1, 3) -= dy;
        }
        else
        {
            projection.Get(0, 2) += dx;
            projection.Get(1, 2) += dy;
        }
        camera->SetProjectionMatrix(projection);
    }
    manager.RenderCameras();
    for (const PPtr<Camera>& reference : cameras)
        if (Camera* camera = reference)
            camera->ResetProjectionMatrix();
}
