#include "ZEDI/Camera/KitVideoBackground.h"

#include "ZEDI/Kernels/StageTimers.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitDebugLog.h"
#include "ZEDI/Platform/KitGlFramebufferBinding.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Camera/KitVideoBackgroundGles1.h"
#include "ZEDI/Camera/KitVideoTexture.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <new>

struct KitVideoBgContext {
    int32_t textureWidth;
    int32_t textureHeight;
    int32_t imageWidth;
    int32_t imageHeight;
    uint32_t reportedFormat;
    int32_t nonPowerOfTwo;
    float extentU;
    float extentV;
    int32_t outputWidth;
    int32_t outputHeight;
    uint32_t uploadFormat;
    uint32_t rgbTexture;  // NV12 on OpenGL ES 2.0 only
    uint32_t framebuffer;
    KitGlTexture** textures;
    uint32_t textureCount;
    uint32_t textureCapacity;
    uint32_t program;  // 0 when none
    int32_t lastUploadedFrameIndex;
    int32_t cachedImageIndex;
    uint32_t orientation;  // 0 when none has been applied
    float textureCoordinates[8];
    CameraOutputInfo* output;
    KitMutexHandle* mutex;
};

namespace {

constexpr float kQuadVertices[12] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 0.0f};
constexpr uint8_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
constexpr uint32_t kTextureArrayGrowth = 16;

const char* const kVertexShader =
    "precision highp float; attribute vec4 vertexPosition; attribute vec2 vertexTexCoord; uniform mat4 "
    "projectionMatrix; varying vec2 texCoord; void main() { gl_Position = projectionMatrix * vertexPosition; "
    "texCoord = vertexTexCoord; }";
const char* const kRgbFragmentShader =
    "precision highp float; uniform sampler2D texSampler2D_RGB; varying vec2 texCoord; void main() { gl_FragColor "
    "= texture2D(texSampler2D_RGB, texCoord); }";
const char* const kNv12FragmentShader =
    "precision highp float; uniform sampler2D texSampler2D_Y; uniform sampler2D texSampler2D_UV; varying vec2 "
    "texCoord; void main() { vec4 v4yuv1 = vec4( texture2D(texSampler2D_Y, texCoord).x, texture2D(texSampler2D_UV, "
    "texCoord).zw, 1.0 ); gl_FragColor.r = dot( vec4( 1.1640625, 0.000000000, 1.5957031250, -0.87060546875 ), "
    "v4yuv1 ); gl_FragColor.g = dot( vec4( 1.1640625, -0.390625000, -0.8134765625, 0.52929687500 ), v4yuv1 ); "
    "gl_FragColor.b = dot( vec4( 1.1640625, 2.017578125, 0.0000000000, -1.08154296875 ), v4yuv1 ); gl_FragColor.a "
    "= 0.0; }";

// Shared by every context; stale until the next build after a context loss.
struct VideoProgramState {
    int32_t positionLocation = -1;
    int32_t textureCoordinateLocation = -1;
    int32_t projectionLocation = -1;
    float projection[16] = {};
};
VideoProgramState gProgramState;

int Fail(int32_t code)
{
    KitSetError(code);
    return -1;
}

uint32_t CurrentApi()
{
    const KitRenderingApi* api = KitGetRenderingApi();
    return api != nullptr ? api->code : kKitRenderingApiNone;
}

bool GlRenderingSelected()
{
    const uint32_t api = CurrentApi();
    return api == kKitRenderingApiGles1 || api == kKitRenderingApiGles2;
}

GLint SaveFramebufferBinding()
{
    GLint binding = 0;
    const uint32_t query = KitGlFramebufferBindingQuery();
    if (query != 0) {
        glGetIntegerv(query, &binding);
    }
    return binding;
}

bool AppendTexture(KitVideoBgContext* context, KitGlTexture* texture)
{
    if (context->textureCount == context->textureCapacity) {
        const uint32_t capacity = context->textureCapacity + kTextureArrayGrowth;
        auto* grown = static_cast<KitGlTexture**>(KitSystemMalloc(capacity * sizeof(KitGlTexture*)));
        if (grown == nullptr) {
            return false;
        }
        if (context->textureCount > 0) {
            std::memcpy(grown, context->textures, context->textureCount * sizeof(KitGlTexture*));
        }
        KitSystemFree(context->textures);
        context->textures = grown;
        context->textureCapacity = capacity;
    }
    context->textures[context->textureCount++] = texture;
    return true;
}

// Creates the texture record and its GL texture, and files it in the array.
bool AddCameraTexture(KitVideoBgContext* context, int32_t unit, uint32_t format, uint32_t type, int32_t textureWidth,
                      int32_t textureHeight, int32_t imageWidth, int32_t imageHeight, uint32_t existingName)
{
    auto* texture = new (std::nothrow) KitGlTexture{0,          unit,          format,     type,        -1,
                                                    textureWidth, textureHeight, imageWidth, imageHeight, nullptr};
    if (texture == nullptr) {
        return false;
    }
    if (!AppendTexture(context, texture)) {
        delete texture;
        return false;
    }
    return KitVideoTextureCreate(texture, existingName) == 1;
}

bool CreateRgbOutput(KitVideoBgContext* context, const uint32_t* textureName)
{
    GLuint name = textureName != nullptr ? *textureName : 0;
    if (name == 0) {
        glGenTextures(1, &name);
    }
    context->rgbTexture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = KitGLFormatOf(context->reportedFormat);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), context->textureWidth, context->textureHeight, 0,
                 format, KitGLTypeOf(context->reportedFormat), nullptr);

    const GLint previous = SaveFramebufferBinding();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    context->framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete && KitGLNoError() == 1;
}

bool CreateCameraTextures(KitVideoBgContext* context, const uint32_t* textureName)
{
    if (context->uploadFormat != kKitCameraPixelNv12) {
        return AddCameraTexture(context, 0, KitGLFormatOf(context->uploadFormat), KitGLTypeOf(context->uploadFormat),
                                context->textureWidth, context->textureHeight, context->outputWidth,
                                context->outputHeight, textureName != nullptr ? *textureName : 0);
    }
    return AddCameraTexture(context, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, context->textureWidth,
                            context->textureHeight, context->outputWidth, context->outputHeight, 0) &&
           AddCameraTexture(context, 1, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, context->textureWidth / 2,
                            context->textureHeight / 2, context->outputWidth / 2, context->outputHeight / 2, 0) &&
           CreateRgbOutput(context, textureName);
}

// The context's GL objects, its records and its camera output; then the context.
void ReleaseContext(KitVideoBgContext* context)
{
    if (context->output != nullptr) {
        KitCameraReleaseOutput(context->output);
    }
    for (uint32_t i = 0; i < context->textureCount; ++i) {
        const GLuint name = context->textures[i]->name;
        glDeleteTextures(1, &name);
        delete context->textures[i];
    }
    KitSystemFree(context->textures);
    if (context->rgbTexture != 0) {
        glDeleteTextures(1, &context->rgbTexture);
    }
    if (context->framebuffer != 0) {
        glDeleteFramebuffers(1, &context->framebuffer);
    }
    if (context->program != 0 && glIsProgram(context->program)) {
        glDeleteProgram(context->program);
    }
    if (context->mutex != nullptr) {
        KitMutexDestroy(context->mutex);
    }
    delete context;
}

void SetTextureCoordinates(KitVideoBgContext* context, const float (&uv)[8])
{
    for (int i = 0; i < 8; ++i) {
        context->textureCoordinates[i] = uv[i] == 1.0f ? (i % 2 == 0 ? context->extentU : context->extentV) : 0.0f;
    }
}

// False for codes outside the table.
bool ApplyOrientation(KitVideoBgContext* context, uint32_t orientation)
{
    // 1 stands for the extent, 0 for the texture's first row or column.
    static constexpr float kClockwise[8] = {1, 1, 1, 0, 0, 0, 0, 1};
    static constexpr float kCounterClockwise[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    static constexpr float kUpright[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    static constexpr float kUpsideDown[8] = {1, 0, 0, 0, 0, 1, 1, 1};
    if (orientation == context->orientation) {
        return true;
    }
    switch (orientation) {
    case kKitVideoBgOrientationClockwise:
        SetTextureCoordinates(context, kClockwise);
        break;
    case kKitVideoBgOrientationCounterClockwise:
        SetTextureCoordinates(context, kCounterClockwise);
        break;
    case kKitVideoBgOrientationUpright:
        SetTextureCoordinates(context, kUpright);
        break;
    case kKitVideoBgOrientationUpsideDown:
        SetTextureCoordinates(context, kUpsideDown);
        break;
    default:
        return false;
    }
    context->orientation = orientation;
    return true;
}

// Row 0 of the RGB texture receives the image's first row.
void ApplyRenderToTextureCoordinates(KitVideoBgContext* context)
{
    static constexpr float kIntoTexture[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    SetTextureCoordinates(context, kIntoTexture);
    context->orientation = 0;
}

// The frame's image of the upload format, the cached index first.
KitCameraImage* SelectImage(KitVideoBgContext* context, const KitCameraFrame* frame)
{
    const int32_t cached = context->cachedImageIndex;
    if (cached >= 0 && static_cast<uint32_t>(cached) < frame->imageCount && frame->images[cached] != nullptr &&
        frame->images[cached]->format == context->uploadFormat) {
        return frame->images[cached];
    }
    for (uint32_t i = 0; i < frame->imageCount; ++i) {
        KitCameraImage* image = frame->images[i];
        if (image != nullptr && image->format == context->uploadFormat) {
            context->cachedImageIndex = static_cast<int32_t>(i);
            return image;
        }
    }
    return nullptr;
}

// Binds every camera texture to its unit and uploads the image once per
// frame index: the chroma plane of NV12 follows the luma plane.
bool BindAndUpload(KitVideoBgContext* context, const KitCameraFrame* frame, const KitCameraImage* image)
{
    const bool newFrame = frame->frameIndex != context->lastUploadedFrameIndex;
    const bool gles1 = CurrentApi() == kKitRenderingApiGles1;
    for (uint32_t i = 0; i < context->textureCount; ++i) {
        KitGlTexture* texture = context->textures[i];
        if (gles1) {
            KitGles1SelectUnit(static_cast<uint32_t>(texture->unit));
        } else {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(texture->unit));
        }
        glBindTexture(GL_TEXTURE_2D, texture->name);
        if (!newFrame) {
            continue;
        }
        const size_t planeOffset = context->uploadFormat == kKitCameraPixelNv12 && i == 1
                                       ? static_cast<size_t>(image->width) * static_cast<size_t>(image->height)
                                       : 0;
        texture->pixels = image->pixels != nullptr ? image->pixels + planeOffset : nullptr;
        if (KitVideoTextureUpload(texture, image, context->nonPowerOfTwo) != 1) {
            return false;
        }
    }
    context->lastUploadedFrameIndex = frame->frameIndex;
    return true;
}

GLuint CompileShader(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        KitPlatformLog(kKitLogError, "AR", "Video background shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool LinkProgram(KitVideoBgContext* context)
{
    const bool nv12 = context->uploadFormat == kKitCameraPixelNv12;
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, nv12 ? kNv12FragmentShader : kRgbFragmentShader);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        KitPlatformLog(kKitLogError, "AR", "Video background program does not link: %s", log);
        glDeleteProgram(program);
        return false;
    }
    context->program = program;
    return true;
}

bool BuildProgram(KitVideoBgContext* context)
{
    if (context->program != 0) {
        glUseProgram(0);
        if (glIsProgram(context->program)) {
            glDeleteProgram(context->program);
        }
        context->program = 0;
    }
    if (!LinkProgram(context)) {
        return false;
    }
    const GLuint program = context->program;
    bool found = KitAttribLocation(program, &gProgramState.positionLocation, "vertexPosition") &&
                 KitAttribLocation(program, &gProgramState.textureCoordinateLocation, "vertexTexCoord") &&
                 KitUniformLocation(program, &gProgramState.projectionLocation, "projectionMatrix");
    if (context->uploadFormat == kKitCameraPixelNv12) {
        found = found && KitUniformLocation(program, &context->textures[0]->samplerLocation, "texSampler2D_Y") &&
                KitUniformLocation(program, &context->textures[1]->samplerLocation, "texSampler2D_UV");
    } else {
        found = found && KitUniformLocation(program, &context->textures[0]->samplerLocation, "texSampler2D_RGB");
    }
    return found && KitGLNoError() == 1;
}

// Makes the program current with its projection, building it when needed.
bool UseProgram(KitVideoBgContext* context)
{
    if (!KitVideoProgramValid(context)) {
        if (!BuildProgram(context)) {
            return false;
        }
        KitVideoProjectionInit(gProgramState.projection);
    }
    glUseProgram(context->program);
    glUniformMatrix4fv(gProgramState.projectionLocation, 1, GL_FALSE, gProgramState.projection);
    return true;
}

void DrawQuadGles2(const KitVideoBgContext* context)
{
    const auto position = static_cast<GLuint>(gProgramState.positionLocation);
    const auto coordinates = static_cast<GLuint>(gProgramState.textureCoordinateLocation);
    glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 0, kQuadVertices);
    glVertexAttribPointer(coordinates, 2, GL_FLOAT, GL_FALSE, 0, context->textureCoordinates);
    glEnableVertexAttribArray(position);
    glEnableVertexAttribArray(coordinates);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_BYTE, kQuadIndices);
    glDisableVertexAttribArray(position);
    glDisableVertexAttribArray(coordinates);
}

void PrepareQuadState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void FinishQuadState()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
}

bool DrawImage(KitVideoBgContext* context, const KitCameraFrame* frame, const KitCameraImage* image)
{
    if (CurrentApi() == kKitRenderingApiGles1) {
        KitGles1PrepareBackground();
        if (!BindAndUpload(context, frame, image)) {
            return false;
        }
        KitGles1DrawQuad(kQuadVertices, context->textureCoordinates, kQuadIndices);
        return true;
    }
    if (!UseProgram(context) || !BindAndUpload(context, frame, image)) {
        return false;
    }
    DrawQuadGles2(context);
    return true;
}

bool LockFrame(KitVideoBgContext* context, KitCameraFrame* frame)
{
    if (KitMutexLock(context->mutex) != 0) {
        return false;
    }
    if (KitCameraLockFrames(frame, 1) != 0) {
        KitMutexUnlock(context->mutex);
        return false;
    }
    return true;
}

void UnlockFrame(KitVideoBgContext* context, KitCameraFrame* frame)
{
    KitCameraLockFrames(frame, 0);
    KitMutexUnlock(context->mutex);
}

// The error code of the draw, 0 when drawn.
int32_t DrawLocked(KitVideoBgContext* context, KitCameraFrame* frame, uint32_t orientation, int32_t x, int32_t y,
                   int32_t width, int32_t height)
{
    if (orientation == kKitVideoBgOrientationNone || !ApplyOrientation(context, orientation)) {
        return kKitErrorInvalidArgument;
    }
    const KitCameraImage* image = SelectImage(context, frame);
    if (image == nullptr) {
        return kKitErrorFailed;
    }
    glViewport(x, y, width, height);
    PrepareQuadState();
    const bool drawn = DrawImage(context, frame, image);
    FinishQuadState();
    return drawn ? kKitErrorNone : kKitErrorFailed;
}

// NV12 on OpenGL ES 2.0: the camera planes converted into the RGB texture.
int RenderIntoRgbTexture(KitVideoBgContext* context, const KitCameraFrame* frame, uint32_t unit)
{
    const GLint previous = SaveFramebufferBinding();
    glBindFramebuffer(GL_FRAMEBUFFER, context->framebuffer);
    const KitCameraImage* image = SelectImage(context, frame);
    if (image == nullptr) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return Fail(kKitErrorFailed);
    }
    ApplyRenderToTextureCoordinates(context);
    PrepareQuadState();
    const bool ready = UseProgram(context) && BindAndUpload(context, frame, image);
    if (ready) {
        glViewport(0, 0, context->outputWidth, context->outputHeight);
        DrawQuadGles2(context);
    }
    FinishQuadState();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ready) {
        return Fail(kKitErrorFailed);
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, context->rgbTexture);
    return 0;
}

int UpdateRgb565Texture(KitVideoBgContext* context, const KitCameraFrame* frame, uint32_t unit)
{
    if (CurrentApi() == kKitRenderingApiGles1) {
        glEnable(GL_TEXTURE_2D);
        KitGles1SelectUnit(unit);
    } else {
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    KitGlTexture* texture = context->textures[0];
    glBindTexture(GL_TEXTURE_2D, texture->name);
    const KitCameraImage* image = SelectImage(context, frame);
    if (image == nullptr) {
        return 0;
    }
    if (frame->frameIndex == context->lastUploadedFrameIndex) {
        return 0;
    }
    context->lastUploadedFrameIndex = frame->frameIndex;
    texture->pixels = image->pixels;
    return KitVideoTextureUpload(texture, image, context->nonPowerOfTwo) == 1 ? 0 : Fail(kKitErrorFailed);
}

// Formats the camera delivers as they are are drawn from NV12 on ES 2.0 and
// from RGB565 on ES 1.1; any other requested format is drawn as it is.
bool TakesTheCameraFormat(const uint32_t* format)
{
    return format == nullptr || *format == kKitCameraPixelNone || *format == kKitCameraPixelNv12;
}

uint32_t UploadFormatFor(const uint32_t* format)
{
    if (!TakesTheCameraFormat(format)) {
        return *format;
    }
    return CurrentApi() == kKitRenderingApiGles2 ? kKitCameraPixelNv12 : kKitCameraPixelRgb565;
}

ZEDI::Kit::KitScale OutputScaleFor(const ZEDI::Kit::KitScale* scale)
{
    return scale != nullptr ? *scale : ZEDI::Kit::KitScale{1.0f, 1.0f};
}

// The code of a call made without GL rendering or without its arguments.
int32_t EntryError(const KitVideoBgContext* context, const void* argument)
{
    if (!GlRenderingSelected()) {
        return kKitErrorFailed;
    }
    if (argument == nullptr) {
        return kKitErrorInvalidArgument;
    }
    return context == nullptr ? kKitErrorInvalidHandle : kKitErrorNone;
}

}  // namespace

KitVideoBgContext* KitVideoBgCreate(KitCameraHandle camera, const uint32_t* textureName, const ZEDI::Kit::KitScale* scale,
                                    const uint32_t* format, const KitCameraImageSize* textureSize,
                                    const int32_t* nonPowerOfTwo)
{
    if (!GlRenderingSelected()) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    KitCameraMode mode = {};
    if (KitCameraGetMode(camera, &mode) != 0) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    if (mode.width == 0 || mode.height == 0) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    auto* context = new (std::nothrow) KitVideoBgContext{};
    if (context == nullptr) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    context->nonPowerOfTwo = nonPowerOfTwo != nullptr ? *nonPowerOfTwo : 0;
    context->mutex = KitMutexCreate();
    if (context->mutex == nullptr) {
        ReleaseContext(context);
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    context->imageWidth = scale != nullptr ? static_cast<int32_t>(static_cast<float>(mode.width) * scale->x) : mode.width;
    context->imageHeight =
        scale != nullptr ? static_cast<int32_t>(static_cast<float>(mode.height) * scale->y) : mode.height;
    context->outputWidth = context->imageWidth;
    context->outputHeight = context->imageHeight;

    context->reportedFormat = TakesTheCameraFormat(format) ? kKitCameraPixelRgb565 : *format;
    context->uploadFormat = UploadFormatFor(format);

    if (textureSize != nullptr) {
        context->textureWidth = textureSize->width;
        context->textureHeight = textureSize->height;
    } else if (context->nonPowerOfTwo != 0) {
        context->textureWidth = context->imageWidth;
        context->textureHeight = context->imageHeight;
    } else {
        context->textureWidth = static_cast<int32_t>(KitNextPowerOfTwo(static_cast<uint32_t>(context->imageWidth)));
        context->textureHeight = static_cast<int32_t>(KitNextPowerOfTwo(static_cast<uint32_t>(context->imageHeight)));
    }
    if (context->textureWidth <= 0 || context->textureHeight <= 0) {
        ReleaseContext(context);
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    context->extentU = static_cast<float>(context->imageWidth) / static_cast<float>(context->textureWidth);
    context->extentV = static_cast<float>(context->imageHeight) / static_cast<float>(context->textureHeight);
    context->cachedImageIndex = -1;
    // -1 so that a camera's first frame, whatever its index, is uploaded.
    context->lastUploadedFrameIndex = -1;

    const ZEDI::Kit::KitScale outputScale = OutputScaleFor(scale);
    if (!CreateCameraTextures(context, textureName) ||
        (context->output = KitCameraAcquireOutput(camera, &outputScale, &context->uploadFormat)) == nullptr) {
        ReleaseContext(context);
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    return context;
}

CameraOutputInfo* KitVideoBgAcquireOutput(KitCameraHandle camera, const ZEDI::Kit::KitScale* scale,
                                          const uint32_t* format)
{
    if (!GlRenderingSelected()) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    const ZEDI::Kit::KitScale outputScale = OutputScaleFor(scale);
    const uint32_t uploadFormat = UploadFormatFor(format);
    return KitCameraAcquireOutput(camera, &outputScale, &uploadFormat);
}

int KitVideoBgIsValid(KitVideoBgContext* context)
{
    if (!GlRenderingSelected()) {
        KitSetError(kKitErrorFailed);
        return 0;
    }
    if (context == nullptr) {
        KitSetError(kKitErrorInvalidHandle);
        return 0;
    }
    KitMutexLock(context->mutex);
    int valid = 0;
    for (uint32_t i = 0; i < context->textureCount && valid == 0; ++i) {
        valid = glIsTexture(context->textures[i]->name) == GL_TRUE ? 1 : 0;
    }
    KitMutexUnlock(context->mutex);
    return valid;
}

int KitVideoBgGetInfo(KitVideoBgContext* context, KitVideoBgInfo* info)
{
    if (const int32_t code = EntryError(context, info); code != kKitErrorNone) {
        return Fail(code);
    }
    *info = {context->textureWidth, context->textureHeight, context->imageWidth,
             context->imageHeight,  context->reportedFormat, context->nonPowerOfTwo};
    return 0;
}

int KitVideoBgDraw(KitVideoBgContext* context, KitCameraFrame* frame, uint32_t orientation, int32_t x, int32_t y,
                   int32_t width, int32_t height)
{
    if (const int32_t code = EntryError(context, frame); code != kKitErrorNone) {
        return Fail(code);
    }
    ZEDI::Kit::StageTimerStart(ZEDI::Kit::kStageTimerBackgroundDrawing);
    if (!LockFrame(context, frame)) {
        ZEDI::Kit::StageTimerStop(ZEDI::Kit::kStageTimerBackgroundDrawing);
        return Fail(kKitErrorFailed);
    }
    const int32_t code = DrawLocked(context, frame, orientation, x, y, width, height);
    UnlockFrame(context, frame);
    ZEDI::Kit::StageTimerStop(ZEDI::Kit::kStageTimerBackgroundDrawing);
    // Set after the stage timer, which leaves its own code when it fails.
    return code == kKitErrorNone ? 0 : Fail(code);
}

int KitVideoBgUpdateTexture(KitVideoBgContext* context, KitCameraFrame* frame, uint32_t textureUnit)
{
    if (const int32_t code = EntryError(context, frame); code != kKitErrorNone) {
        return Fail(code);
    }
    if (!LockFrame(context, frame)) {
        return Fail(kKitErrorFailed);
    }
    int result = 0;
    if (context->uploadFormat == kKitCameraPixelNv12 && CurrentApi() == kKitRenderingApiGles2) {
        result = RenderIntoRgbTexture(context, frame, textureUnit);
    } else if (context->uploadFormat == kKitCameraPixelRgb565) {
        result = UpdateRgb565Texture(context, frame, textureUnit);
    } else {
        result = Fail(kKitErrorFailed);
    }
    UnlockFrame(context, frame);
    return result;
}

int KitVideoBgDestroy(KitVideoBgContext* context)
{
    if (!GlRenderingSelected()) {
        return Fail(kKitErrorFailed);
    }
    if (context == nullptr) {
        return Fail(kKitErrorInvalidHandle);
    }
    ReleaseContext(context);
    return 0;
}

bool KitVideoProgramValid(const KitVideoBgContext* context)
{
    return CurrentApi() == kKitRenderingApiGles2 && context->program != 0 && glIsProgram(context->program) == GL_TRUE;
}
