#pragma once

// The GL entry points of the ES 1.1 device, written once. The device calls GL
// only through the current table, so tests can install a recording table
// (GLESCallRecorder.h) and check which calls a state change issues.

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "Runtime/GfxDevice/GLCheck.h"

// X(return type, name without "gl", parameter list, argument list)
#define ZORVO_GLES_CORE_FUNCTIONS(X)                                                                               \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                              \
    X(void, AlphaFunc, (GLenum func, GLfloat ref), (func, ref))                                                      \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                            \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                         \
    X(void, BlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))                                         \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage)) \
    X(void, Clear, (GLbitfield mask), (mask))                                                                        \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))        \
    X(void, ClearDepthf, (GLfloat depth), (depth))                                                                   \
    X(void, ClearStencil, (GLint stencil), (stencil))                                                                \
    X(void, ClientActiveTexture, (GLenum texture), (texture))                                                        \
    X(void, Color4f, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))           \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha)) \
    X(void, ColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer)) \
    X(void, CompressedTexImage2D,                                                                                    \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,                \
       GLsizei imageSize, const void* data),                                                                         \
      (target, level, internalformat, width, height, border, imageSize, data))                                       \
    X(void, CopyTexSubImage2D,                                                                                       \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height),   \
      (target, level, xoffset, yoffset, x, y, width, height))                                                        \
    X(void, CullFace, (GLenum mode), (mode))                                                                         \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                         \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                      \
    X(void, DepthFunc, (GLenum func), (func))                                                                        \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                     \
    X(void, Disable, (GLenum cap), (cap))                                                                            \
    X(void, DisableClientState, (GLenum array), (array))                                                             \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                             \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices)) \
    X(void, Enable, (GLenum cap), (cap))                                                                             \
    X(void, EnableClientState, (GLenum array), (array))                                                              \
    X(void, Finish, (), ())                                                                                          \
    X(void, Flush, (), ())                                                                                           \
    X(void, Fogf, (GLenum pname, GLfloat param), (pname, param))                                                     \
    X(void, Fogfv, (GLenum pname, const GLfloat* params), (pname, params))                                           \
    X(void, Fogx, (GLenum pname, GLfixed param), (pname, param))                                                     \
    X(void, FrontFace, (GLenum mode), (mode))                                                                        \
    X(void, GenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                                                  \
    X(void, GenTextures, (GLsizei n, GLuint* textures), (n, textures))                                               \
    X(GLenum, GetError, (), ())                                                                                      \
    X(void, GetFloatv, (GLenum pname, GLfloat* data), (pname, data))                                                 \
    X(void, GetIntegerv, (GLenum pname, GLint* data), (pname, data))                                                 \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                              \
    X(void, Hint, (GLenum target, GLenum mode), (target, mode))                                                      \
    X(void, LightModelf, (GLenum pname, GLfloat param), (pname, param))                                              \
    X(void, LightModelfv, (GLenum pname, const GLfloat* params), (pname, params))                                    \
    X(void, Lightf, (GLenum light, GLenum pname, GLfloat param), (light, pname, param))                              \
    X(void, Lightfv, (GLenum light, GLenum pname, const GLfloat* params), (light, pname, params))                    \
    X(void, LoadIdentity, (), ())                                                                                    \
    X(void, LoadMatrixf, (const GLfloat* m), (m))                                                                    \
    X(void, Materialf, (GLenum face, GLenum pname, GLfloat param), (face, pname, param))                             \
    X(void, Materialfv, (GLenum face, GLenum pname, const GLfloat* params), (face, pname, params))                   \
    X(void, MatrixMode, (GLenum mode), (mode))                                                                       \
    X(void, NormalPointer, (GLenum type, GLsizei stride, const void* pointer), (type, stride, pointer))              \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                                \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                         \
    X(void, ReadPixels,                                                                                              \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),                   \
      (x, y, width, height, format, type, pixels))                                                                   \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                       \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                   \
    X(void, StencilMask, (GLuint mask), (mask))                                                                      \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                              \
    X(void, TexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer),                         \
      (size, type, stride, pointer))                                                                                 \
    X(void, TexEnvf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))                           \
    X(void, TexEnvfv, (GLenum target, GLenum pname, const GLfloat* params), (target, pname, params))                 \
    X(void, TexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))                             \
    X(void, TexImage2D,                                                                                              \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,  \
       GLenum type, const void* pixels),                                                                             \
      (target, level, internalformat, width, height, border, format, type, pixels))                                  \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                       \
    X(void, TexSubImage2D,                                                                                           \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,       \
       GLenum type, const void* pixels),                                                                             \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                        \
    X(void, VertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer),                           \
      (size, type, stride, pointer))                                                                                 \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Extension entry points, loaded by name; null when the driver does not list
// their extension (GL_OES_framebuffer_object, GL_OES_vertex_array_object).
#define ZORVO_GLES_EXTENSION_FUNCTIONS(X)                                                                          \
    X(void, GenFramebuffersOES, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                                \
    X(void, BindFramebufferOES, (GLenum target, GLuint framebuffer), (target, framebuffer))                          \
    X(void, DeleteFramebuffersOES, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                       \
    X(void, FramebufferTexture2DOES,                                                                                 \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                             \
      (target, attachment, textarget, texture, level))                                                               \
    X(void, FramebufferRenderbufferOES,                                                                              \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                            \
      (target, attachment, renderbuffertarget, renderbuffer))                                                        \
    X(GLenum, CheckFramebufferStatusOES, (GLenum target), (target))                                                  \
    X(void, GetFramebufferAttachmentParameterivOES, (GLenum target, GLenum attachment, GLenum pname, GLint* params), \
      (target, attachment, pname, params))                                                                           \
    X(void, GenRenderbuffersOES, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))                             \
    X(void, BindRenderbufferOES, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                       \
    X(void, DeleteRenderbuffersOES, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))                    \
    X(void, RenderbufferStorageOES, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),           \
      (target, internalformat, width, height))                                                                       \
    X(void, GetRenderbufferParameterivOES, (GLenum target, GLenum pname, GLint* params), (target, pname, params))    \
    X(void, GenerateMipmapOES, (GLenum target), (target))                                                            \
    X(void, GenVertexArraysOES, (GLsizei n, GLuint* arrays), (n, arrays))                                            \
    X(void, BindVertexArrayOES, (GLuint array), (array))                                                             \
    X(void, DeleteVertexArraysOES, (GLsizei n, const GLuint* arrays), (n, arrays))

#define ZORVO_GLES_ALL_FUNCTIONS(X) ZORVO_GLES_CORE_FUNCTIONS(X) ZORVO_GLES_EXTENSION_FUNCTIONS(X)

struct GLESFunctions
{
#define ZORVO_GLES_DECLARE_POINTER(ret, name, params, args) ret(GL_APIENTRY* name) params = nullptr;
    ZORVO_GLES_ALL_FUNCTIONS(ZORVO_GLES_DECLARE_POINTER)
#undef ZORVO_GLES_DECLARE_POINTER
};

// Fills the table from libGLESv1_CM (core) and the current context's proc
// addresses (extensions listed by the context).
void LoadGLESFunctions(GLESFunctions& table);

// The table the device calls through: the one loaded from the current
// context unless a test installed another. Main thread only.
GLESFunctions& GetGLESFunctions();
// Installs a table (null: back to the loaded one); returns the previous one.
GLESFunctions* SetGLESFunctions(GLESFunctions* table);
// Loads the table from the context current now (the device factory runs it).
void InitializeGLESFunctions();

// One GL call of the ES 1.1 device, checked in debug builds.
#define GLES_CALL(name, ...) GL_CHECKED_CALL(GetGLESFunctions().GetError, GetGLESFunctions().name(__VA_ARGS__))
// The same for a call whose result is kept.
#define GLES_CALL_RESULT(result, name, ...) \
    GL_CHECKED_CALL(GetGLESFunctions().GetError, (result) = GetGLESFunctions().name(__VA_ARGS__))
