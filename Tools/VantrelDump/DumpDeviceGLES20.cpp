#include "Tools/VantrelDump/DumpDevice.h"

#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

const GLES::ClientAPI kDumpClientAPI = GLES::ClientAPI::kES2;
const int kDumpRenderer = 8;
const char* const kDumpSiblingProgram = "vantrel-dump-es1";

GfxDevice* CreateDumpDevice()
{
    return CreateGfxDeviceGLES20();
}
