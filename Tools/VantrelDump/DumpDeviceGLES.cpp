#include "Tools/VantrelDump/DumpDevice.h"

#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

const GLES::ClientAPI kDumpClientAPI = GLES::ClientAPI::kES1;
const int kDumpRenderer = 7;
const char* const kDumpSiblingProgram = "vantrel-dump";

GfxDevice* CreateDumpDevice()
{
    return CreateGfxDeviceGLES();
}
