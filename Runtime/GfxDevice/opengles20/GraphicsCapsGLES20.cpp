#include "Runtime/GfxDevice/opengles20/GraphicsCapsGLES20.h"

#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"

const char* GraphicsCapsSourceGLES20::GetString(StringQuery query)
{
    GLenum name = GL_EXTENSIONS;
    switch (query)
    {
        case StringQuery::kRenderer: name = GL_RENDERER; break;
        case StringQuery::kVendor: name = GL_VENDOR; break;
        case StringQuery::kVersion: name = GL_VERSION; break;
        case StringQuery::kExtensions: name = GL_EXTENSIONS; break;
    }
    const GLubyte* text = nullptr;
    GLES20_CALL_RESULT(text, GetString, name);
    return reinterpret_cast<const char*>(text);
}

bool GraphicsCapsSourceGLES20::GetInteger(IntegerQuery query, int& outValue)
{
    GLenum name = 0;
    switch (query)
    {
        case IntegerQuery::kMaxTextureSize: name = GL_MAX_TEXTURE_SIZE; break;
        case IntegerQuery::kMaxCubeMapTextureSize: name = GL_MAX_CUBE_MAP_TEXTURE_SIZE; break;
        case IntegerQuery::kMaxRenderbufferSize: name = GL_MAX_RENDERBUFFER_SIZE; break;
        case IntegerQuery::kMaxCombinedTextureImageUnits: name = GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS; break;
        case IntegerQuery::kMaxTextureUnits: name = GL_MAX_TEXTURE_IMAGE_UNITS; break;
        case IntegerQuery::kMaxTextureMaxAnisotropy: name = GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT; break;
        case IntegerQuery::kMaxVertexAttribs: name = GL_MAX_VERTEX_ATTRIBS; break;
    }
    GLES20Functions& gl = GetGLES20Functions();
    while (gl.GetError() != GL_NO_ERROR)
    {
    }
    GLint value = 0;
    gl.GetIntegerv(name, &value);
    if (gl.GetError() != GL_NO_ERROR)
        return false;
    outValue = value;
    return true;
}

bool GraphicsCapsSourceGLES20::IsRenderTextureFormatComplete(RenderTextureFormat format)
{
    GLenum type = GL_UNSIGNED_BYTE;
    GLenum layout = GL_RGBA;
    if (format == kRTFormatRGB565)
    {
        layout = GL_RGB;
        type = GL_UNSIGNED_SHORT_5_6_5;
    }
    else if (format == kRTFormatARGB4444)
        type = GL_UNSIGNED_SHORT_4_4_4_4;
    else if (format == kRTFormatARGB1555)
        type = GL_UNSIGNED_SHORT_5_5_5_1;

    GLint previousFramebuffer = 0, previousTexture = 0;
    GLES20_CALL(GetIntegerv, GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    GLES20_CALL(GetIntegerv, GL_TEXTURE_BINDING_2D, &previousTexture);
    GLuint framebuffer = 0, texture = 0, depth = 0;
    GLES20_CALL(GenFramebuffers, 1, &framebuffer);
    GLES20_CALL(GenTextures, 1, &texture);
    GLES20_CALL(GenRenderbuffers, 1, &depth);
    GLES20_CALL(BindTexture, GL_TEXTURE_2D, texture);
    GLES20_CALL(TexImage2D, GL_TEXTURE_2D, 0, layout, 8, 8, 0, layout, type, nullptr);
    GLES20_CALL(BindRenderbuffer, GL_RENDERBUFFER, depth);
    GLES20_CALL(RenderbufferStorage, GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
    GLES20_CALL(BindFramebuffer, GL_FRAMEBUFFER, framebuffer);
    GLES20_CALL(FramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GLES20_CALL(FramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    GLenum status = 0;
    GLES20_CALL_RESULT(status, CheckFramebufferStatus, GL_FRAMEBUFFER);
    GLES20_CALL(BindFramebuffer, GL_FRAMEBUFFER, previousFramebuffer);
    GLES20_CALL(BindTexture, GL_TEXTURE_2D, previousTexture);
    GLES20_CALL(BindRenderbuffer, GL_RENDERBUFFER, 0);
    GLES20_CALL(DeleteFramebuffers, 1, &framebuffer);
    GLES20_CALL(DeleteTextures, 1, &texture);
    GLES20_CALL(DeleteRenderbuffers, 1, &depth);
    return status == GL_FRAMEBUFFER_COMPLETE;
}
