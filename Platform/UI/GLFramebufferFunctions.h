#pragma once

// The framebuffer-object entry points of the current GL context: core in
// OpenGL ES 2.0, the OES extension in ES 1.1 (same enums, "OES" names).
// Multisample storage and the resolve blit exist only on contexts of ES 3.0
// or later; discard only with GL_EXT_discard_framebuffer. Absent entries are null.

#include <GLES2/gl2.h>

#include "Platform/GLES/GLESContext.h"

// The list every loader and caller agrees on: result, name, parameters.
#define ZORVO_GL_FRAMEBUFFER_FUNCTIONS(X)                                                            \
    X(void, GenRenderbuffers, (GLsizei, GLuint*))                                                    \
    X(void, BindRenderbuffer, (GLenum, GLuint))                                                      \
    X(void, DeleteRenderbuffers, (GLsizei, const GLuint*))                                           \
    X(void, RenderbufferStorage, (GLenum, GLenum, GLsizei, GLsizei))                                 \
    X(void, GenFramebuffers, (GLsizei, GLuint*))                                                     \
    X(void, BindFramebuffer, (GLenum, GLuint))                                                       \
    X(void, DeleteFramebuffers, (GLsizei, const GLuint*))                                            \
    X(void, FramebufferRenderbuffer, (GLenum, GLenum, GLenum, GLuint))                               \
    X(void, FramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                           \
    X(GLenum, CheckFramebufferStatus, (GLenum))                                                      \
    X(void, GetFramebufferAttachmentParameteriv, (GLenum, GLenum, GLenum, GLint*))

inline constexpr GLenum kGLReadFramebuffer = 0x8CA8;
inline constexpr GLenum kGLDrawFramebuffer = 0x8CA9;
inline constexpr GLenum kGLReadFramebufferBinding = 0x8CAA;

struct GLFramebufferFunctions
{
#define ZORVO_DECLARE_GL_FRAMEBUFFER_FUNCTION(result, name, parameters) result(*name) parameters = nullptr;
    ZORVO_GL_FRAMEBUFFER_FUNCTIONS(ZORVO_DECLARE_GL_FRAMEBUFFER_FUNCTION)
#undef ZORVO_DECLARE_GL_FRAMEBUFFER_FUNCTION

    void (*DiscardFramebuffer)(GLenum target, GLsizei count, const GLenum* attachments) = nullptr;
    void (*RenderbufferStorageMultisample)(GLenum target, GLsizei samples, GLenum format, GLsizei width,
                                           GLsizei height) = nullptr;
    void (*BlitFramebuffer)(GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0,
                            GLint dstX1, GLint dstY1, GLbitfield mask, GLenum filter) = nullptr;

    // Fills the table from the context, which must be current. False, with
    // every entry null, when the context has no framebuffer objects.
    bool Load(const GLES::Context& context);
    bool IsLoaded() const { return BindFramebuffer != nullptr; }
    bool HasMultisample() const { return RenderbufferStorageMultisample != nullptr && BlitFramebuffer != nullptr; }
};

// The major version of the current context's GL_VERSION ("OpenGL ES 3.2 ..."); 0 when unreadable.
int GetCurrentGLESMajorVersion();
