#pragma once

// The device a probe program is linked with. The ES 2.0 and ES 1.1 device
// libraries define the same symbols, so each lives in its own program, and
// a request for the other API is handed to the sibling program.

#include "Platform/GLES/GLESContext.h"

class GfxDevice;

extern const GLES::ClientAPI kProbeDeviceAPI;
// File name of the sibling program, found next to this one.
extern const char* const kProbeSiblingProgram;

GfxDevice* CreateProbeDevice();
