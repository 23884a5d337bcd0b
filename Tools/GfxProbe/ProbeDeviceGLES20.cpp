#include "Tools/GfxProbe/ProbeDevices.h"

#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

const GLES::ClientAPI kProbeDeviceAPI = GLES::ClientAPI::kES2;
const char* const kProbeSiblingProgram = "zorvo-gfx-probe-es1";

GfxDevice* CreateProbeDevice()
{
    return CreateGfxDeviceGLES20();
}
