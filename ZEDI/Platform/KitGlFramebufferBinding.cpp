#include "ZEDI/Platform/KitGlFramebufferBinding.h"

#include <GLES2/gl2.h>
#include <atomic>

namespace {

std::atomic<uint32_t> gFramebufferBindingQuery{0};

}  // namespace

int KitGlSetFramebufferBindingQuery()
{
    // The same query name serves OpenGL ES 2.0 and the ES 1.1 framebuffer
    // extension.
    gFramebufferBindingQuery = GL_FRAMEBUFFER_BINDING;
    return 0;
}

uint32_t KitGlFramebufferBindingQuery()
{
    return gFramebufferBindingQuery;
}
