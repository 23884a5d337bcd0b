#pragma once

// The device a dump program is linked with: the ES 2.0 and ES 1.1 device
// libraries define the same symbols, so each renderer has its own program.

#include "Platform/GLES/GLESContext.h"

class GfxDevice;

extern const GLES::ClientAPI kDumpClientAPI;
extern const int kDumpRenderer;
// File name of the program for the other renderer, found next to this one.
extern const char* const kDumpSiblingProgram;

GfxDevice* CreateDumpDevice();
