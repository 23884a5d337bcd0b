#include "Runtime/GfxDevice/opengles20/GLES20CallRecorder.h"

#include <cstdint>
#include <cstdio>
#include <tuple>
#include <type_traits>

GLES20CallRecorder* GLES20CallRecorder::s_Installed = nullptr;

namespace
{
template<class Tuple>
std::vector<double> ArgumentsAsNumbers(const Tuple& arguments)
{
    return std::apply([](auto... values) { return std::vector<double>{GLArgumentAsNumber(values)...}; }, arguments);
}

#define ZORVO_GLES20_RECORDING_ENTRY(ret, name, params, args)                                              \
    ret GL_APIENTRY Record##name params                                                                     \
    {                                                                                                       \
        GLES20CallRecorder* recorder = GLES20CallRecorder::GetInstalled();                                  \
        if (std::string_view(#name) != "GetError")                                                          \
            recorder->Record({"gl" #name, ArgumentsAsNumbers(std::make_tuple args)});                       \
        GLES20Functions* forward = recorder->GetForward();                                                  \
        if (forward != nullptr && forward->name != nullptr)                                                 \
            return forward->name args;                                                                      \
        return GLZeroResult<ret>();                                                                           \
    }
ZORVO_GLES20_ALL_FUNCTIONS(ZORVO_GLES20_RECORDING_ENTRY)
#undef ZORVO_GLES20_RECORDING_ENTRY
}

GLES20CallRecorder::GLES20CallRecorder(GLES20Functions* forwardTo) : m_Forward(forwardTo)
{
#define ZORVO_GLES20_SET_RECORDING_ENTRY(ret, name, params, args) m_Table.name = &Record##name;
    ZORVO_GLES20_ALL_FUNCTIONS(ZORVO_GLES20_SET_RECORDING_ENTRY)
#undef ZORVO_GLES20_SET_RECORDING_ENTRY
    // Extension entry points stay absent when the forwarded context lacks them.
    if (m_Forward != nullptr)
    {
#define ZORVO_GLES20_MIRROR_ABSENT(ret, name, params, args) \
    if (m_Forward->name == nullptr)                        \
        m_Table.name = nullptr;
        ZORVO_GLES20_EXTENSION_FUNCTIONS(ZORVO_GLES20_MIRROR_ABSENT)
#undef ZORVO_GLES20_MIRROR_ABSENT
    }
    m_Previous = SetGLES20Functions(&m_Table);
    s_Installed = this;
}

GLES20CallRecorder::~GLES20CallRecorder()
{
    SetGLES20Functions(m_Previous);
    s_Installed = nullptr;
}
