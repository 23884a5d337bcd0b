#pragma once

// The GL entry points of the ES 2.0 device, written once. The device calls GL
// only through the current table, so tests can install a recording table
// (GLES20CallRecorder.h) and check which calls a state change issues.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "Runtime/GfxDevice/GLCheck.h"

// X(return type, name without "gl", parameter list, argument list)
#define ZORVO_GLES20_CORE_FUNCTIONS(X)                                                                              \
    X(void, ActiveTexture, (GLenum texture), (texture))                                                              \
    X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                                        \
    X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name), (program, index, name))          \
    X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                                            \
    X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))                             \
    X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))                          \
    X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                                         \
    X(void, BlendEquationSeparate, (GLenum modeRGB, GLenum modeAlpha), (modeRGB, modeAlpha))                         \
    X(void, BlendFuncSeparate, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha),                     \
      (srcRGB, dstRGB, srcAlpha, dstAlpha))                                                                          \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage)) \
    X(void, BufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),                      \
      (target, offset, size, data))                                                                                  \
    X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                                     \
    X(void, Clear, (GLbitfield mask), (mask))                                                                        \
    X(void, ClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha), (red, green, blue, alpha))        \
    X(void, ClearDepthf, (GLfloat depth), (depth))                                                                   \
    X(void, ClearStencil, (GLint stencil), (stencil))                                                                \
    X(void, ColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha), (red, green, blue, alpha)) \
    X(void, CompileShader, (GLuint shader), (shader))                                                                \
    X(void, CompressedTexImage2D,                                                                                    \
      (GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height, GLint border,                \
       GLsizei imageSize, const void* data),                                                                         \
      (target, level, internalformat, width, height, border, imageSize, data))                                       \
    X(void, CopyTexSubImage2D,                                                                                       \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei height),   \
      (target, level, xoffset, yoffset, x, y, width, height))                                                        \
    X(GLuint, CreateProgram, (), ())                                                                                 \
    X(GLuint, CreateShader, (GLenum type), (type))                                                                   \
    X(void, CullFace, (GLenum mode), (mode))                                                                         \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                                         \
    X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))                          \
    X(void, DeleteProgram, (GLuint program), (program))                                                              \
    X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))                       \
    X(void, DeleteShader, (GLuint shader), (shader))                                                                 \
    X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                                      \
    X(void, DepthFunc, (GLenum func), (func))                                                                        \
    X(void, DepthMask, (GLboolean flag), (flag))                                                                     \
    X(void, Disable, (GLenum cap), (cap))                                                                            \
    X(void, DisableVertexAttribArray, (GLuint index), (index))                                                       \
    X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))                             \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices)) \
    X(void, Enable, (GLenum cap), (cap))                                                                             \
    X(void, EnableVertexAttribArray, (GLuint index), (index))                                                        \
    X(void, Finish, (), ())                                                                                          \
    X(void, Flush, (), ())                                                                                           \
    X(void, FramebufferRenderbuffer,                                                                                 \
      (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),                            \
      (target, attachment, renderbuffertarget, renderbuffer))                                                        \
    X(void, FramebufferTexture2D,                                                                                    \
      (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),                             \
      (target, attachment, textarget, texture, level))                                                               \
    X(void, FrontFace, (GLenum mode), (mode))                                                                        \
    X(void, GenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                                                  \
    X(void, GenerateMipmap, (GLenum target), (target))                                                               \
    X(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                                   \
    X(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))                                \
    X(void, GenTextures, (GLsizei n, GLuint* textures), (n, textures))                                               \
    X(void, GetActiveAttrib,                                                                                         \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),     \
      (program, index, bufSize, length, size, type, name))                                                           \
    X(void, GetActiveUniform,                                                                                        \
      (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type, GLchar* name),     \
      (program, index, bufSize, length, size, type, name))                                                           \
    X(GLint, GetAttribLocation, (GLuint program, const GLchar* name), (program, name))                               \
    X(GLenum, GetError, (), ())                                                                                      \
    X(void, GetIntegerv, (GLenum pname, GLint* data), (pname, data))                                                 \
    X(void, GetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                  \
      (program, bufSize, length, infoLog))                                                                           \
    X(void, GetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))                   \
    X(void, GetRenderbufferParameteriv, (GLenum target, GLenum pname, GLint* params), (target, pname, params))       \
    X(void, GetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),                    \
      (shader, bufSize, length, infoLog))                                                                            \
    X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))                      \
    X(void, GetShaderSource, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* source),                      \
      (shader, bufSize, length, source))                                                                             \
    X(const GLubyte*, GetString, (GLenum name), (name))                                                              \
    X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))                              \
    X(void, LinkProgram, (GLuint program), (program))                                                                \
    X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                                                \
    X(void, PolygonOffset, (GLfloat factor, GLfloat units), (factor, units))                                         \
    X(void, ReadPixels,                                                                                              \
      (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),                   \
      (x, y, width, height, format, type, pixels))                                                                   \
    X(void, RenderbufferStorage, (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),              \
      (target, internalformat, width, height))                                                                       \
    X(void, Scissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))                       \
    X(void, ShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),          \
      (shader, count, string, length))                                                                               \
    X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                                   \
    X(void, StencilFuncSeparate, (GLenum face, GLenum func, GLint ref, GLuint mask), (face, func, ref, mask))        \
    X(void, StencilMask, (GLuint mask), (mask))                                                                      \
    X(void, StencilOp, (GLenum fail, GLenum zfail, GLenum zpass), (fail, zfail, zpass))                              \
    X(void, StencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass), (face, sfail, dpfail, dppass)) \
    X(void, TexImage2D,                                                                                              \
      (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,  \
       GLenum type, const void* pixels),                                                                             \
      (target, level, internalformat, width, height, border, format, type, pixels))                                  \
    X(void, TexParameterf, (GLenum target, GLenum pname, GLfloat param), (target, pname, param))                     \
    X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))                       \
    X(void, TexSubImage2D,                                                                                           \
      (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format,       \
       GLenum type, const void* pixels),                                                                             \
      (target, level, xoffset, yoffset, width, height, format, type, pixels))                                        \
    X(void, Uniform1fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))             \
    X(void, Uniform1i, (GLint location, GLint v0), (location, v0))                                                   \
    X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))             \
    X(void, Uniform3fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))             \
    X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* value), (location, count, value))             \
    X(void, UniformMatrix3fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),            \
      (location, count, transpose, value))                                                                           \
    X(void, UniformMatrix4fv, (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),            \
      (location, count, transpose, value))                                                                           \
    X(void, UseProgram, (GLuint program), (program))                                                                 \
    X(void, VertexAttribPointer,                                                                                     \
      (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),            \
      (index, size, type, normalized, stride, pointer))                                                              \
    X(void, Viewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))

// Extension entry points, loaded by name; null when the driver lacks them.
#define ZORVO_GLES20_EXTENSION_FUNCTIONS(X)                                                       \
    X(void, GenVertexArraysOES, (GLsizei n, GLuint* arrays), (n, arrays))                          \
    X(void, BindVertexArrayOES, (GLuint array), (array))                                           \
    X(void, DeleteVertexArraysOES, (GLsizei n, const GLuint* arrays), (n, arrays))                 \
    X(void*, MapBufferOES, (GLenum target, GLenum access), (target, access))                       \
    X(GLboolean, UnmapBufferOES, (GLenum target), (target))

#define ZORVO_GLES20_ALL_FUNCTIONS(X) ZORVO_GLES20_CORE_FUNCTIONS(X) ZORVO_GLES20_EXTENSION_FUNCTIONS(X)

struct GLES20Functions
{
#define ZORVO_GLES20_DECLARE_POINTER(ret, name, params, args) ret(GL_APIENTRY* name) params = nullptr;
    ZORVO_GLES20_ALL_FUNCTIONS(ZORVO_GLES20_DECLARE_POINTER)
#undef ZORVO_GLES20_DECLARE_POINTER
};

// Fills the table from libGLESv2 (core) and the context's proc addresses
// (extensions; left null when the extension is not listed).
void LoadGLES20Functions(GLES20Functions& table);

// Loads the table the device calls through from the current context; the
// device factory runs it once the context is current.
void InitializeGLES20Functions();

// The table the device calls through; the loaded one unless a test installed
// another. Main thread only, like the device.
GLES20Functions& GetGLES20Functions();
// Installs a table (null: back to the loaded one); returns the previous one.
GLES20Functions* SetGLES20Functions(GLES20Functions* table);

// One GL call of the ES 2.0 device, checked in debug builds.
#define GLES20_CALL(name, ...) \
    GL_CHECKED_CALL(GetGLES20Functions().GetError, GetGLES20Functions().name(__VA_ARGS__))
// The same for a call whose result is kept.
#define GLES20_CALL_RESULT(result, name, ...) \
    GL_CHECKED_CALL(GetGLES20Functions().GetError, (result) = GetGLES20Functions().name(__VA_ARGS__))
