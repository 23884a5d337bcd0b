#include "Runtime/Graphics/CurrentCameraView.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"

const CurrentCameraView* GetCurrentCameraView()
{
    return dynamic_cast<const CurrentCameraView*>(GetManagerFromContext(ManagerContext::kRenderManager));
}
