#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Loading the GL driver reads far more of its libraries than it runs after:
// Mesa's software rasteriser leaves 45 MB of its compiler's file resident,
// relocation tables and start-up code among it, and about half of that is
// never touched again. These let the layer hand those pages back once the
// driver has loaded.

namespace GLES
{
// The load address of every library of the process.
std::vector<uintptr_t> LoadedLibraries();

// Drops this process's resident copies of the read-only segments of each
// library loaded since `before` was taken, and returns the bytes covered.
// Those pages are never written, so the ones still used come back unchanged
// from the file on first touch, as after the kernel's own reclaim; writable
// segments, and libraries whose code the loader patched, are left alone.
size_t ReleaseReadOnlyPagesOfLibrariesLoadedSince(const std::vector<uintptr_t>& before);

// eglInitialize on an EGLDisplay, then the release above for the libraries it
// loaded; true when the display initialised.
bool InitializeDisplay(void* display);
}
