#pragma once

// Extension lookups shared by the GL and EGL sides of the layer.

namespace GLES
{
// True when name is a whole space-separated word of list. A null or empty
// name, a name containing a space and a null list never match, so a prefix
// such as "GL_OES_depth" does not match "GL_OES_depth24".
bool IsExtensionListed(const char* list, const char* name);

// An entry point through eglGetProcAddress, or null. Mesa may hand back a
// stub for a name the driver lacks: test the extension before calling it.
void* GetProcAddress(const char* name);
}
