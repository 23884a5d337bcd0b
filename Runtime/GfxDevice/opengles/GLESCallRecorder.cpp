#include "Runtime/GfxDevice/opengles/GLESCallRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <type_traits>

GLESCallRecorder* GLESCallRecorder::s_Installed = nullptr;

namespace
{
template<class T>
void AppendFloats(std::vector<float>& out, T value, int count)
{
    if constexpr (std::is_same_v<T, const GLfloat*>)
    {
        if (value != nullptr)
            out.insert(out.end(), value, value + count);
    }
}

template<class Tuple>
GLESRecordedCall MakeCall(const char* name, const Tuple& arguments)
{
    GLESRecordedCall call;
    call.name = name;
    const int floatCount = std::string_view(name) == "glLoadMatrixf" ? 16 : 4;
    std::apply(
        [&](auto... values) {
            call.args = {GLArgumentAsNumber(values)...};
            (AppendFloats(call.floats, values, floatCount), ...);
        },
        arguments);
    return call;
}

#define ZORVO_GLES_RECORDING_ENTRY(ret, name, params, args)                               \
    ret GL_APIENTRY Record##name params                                                    \
    {                                                                                      \
        GLESCallRecorder* recorder = GLESCallRecorder::GetInstalled();                     \
        if (std::string_view(#name) != "GetError")                                         \
            recorder->Record(MakeCall("gl" #name, std::make_tuple args));                  \
        GLESFunctions* forward = recorder->GetForward();                                   \
        if (forward != nullptr && forward->name != nullptr)                                \
            return forward->name args;                                                     \
        return GLZeroResult<ret>();                                                          \
    }
ZORVO_GLES_ALL_FUNCTIONS(ZORVO_GLES_RECORDING_ENTRY)
#undef ZORVO_GLES_RECORDING_ENTRY
}

GLESCallRecorder::GLESCallRecorder(GLESFunctions* forwardTo, bool withExtensions) : m_Forward(forwardTo)
{
#define ZORVO_GLES_SET_RECORDING_ENTRY(ret, name, params, args) m_Table.name = &Record##name;
    ZORVO_GLES_ALL_FUNCTIONS(ZORVO_GLES_SET_RECORDING_ENTRY)
#undef ZORVO_GLES_SET_RECORDING_ENTRY
    // Extension entry points stay absent when the forwarded context lacks them.
#define ZORVO_GLES_MIRROR_ABSENT(ret, name, params, args)                              \
    if (!withExtensions || (m_Forward != nullptr && m_Forward->name == nullptr))       \
        m_Table.name = nullptr;
    ZORVO_GLES_EXTENSION_FUNCTIONS(ZORVO_GLES_MIRROR_ABSENT)
#undef ZORVO_GLES_MIRROR_ABSENT
    m_Previous = SetGLESFunctions(&m_Table);
    s_Installed = this;
}

GLESCallRecorder::~GLESCallRecorder()
{
    SetGLESFunctions(m_Previous);
    s_Installed = nullptr;
}
