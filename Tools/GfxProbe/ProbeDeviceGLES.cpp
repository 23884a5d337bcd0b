#include "Tools/GfxProbe/ProbeDevices.h"

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

const GLES::ClientAPI kProbeDeviceAPI = GLES::ClientAPI::kES1;
const char* const kProbeSiblingProgram = "zorvo-gfx-probe";

GfxDevice* CreateProbeDevice()
{
    return CreateGfxDeviceGLES();
}
