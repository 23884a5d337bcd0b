#include "Runtime/GfxDevice/RecordedGLCalls.h"

#include <algorithm>
#include <cstdio>

std::vector<RecordedGLCall> RecordedGLCallLog::GetCallsNamed(const char* name) const
{
    std::vector<RecordedGLCall> calls;
    for (const RecordedGLCall& call : m_Calls)
        if (call.name == name)
            calls.push_back(call);
    return calls;
}

int RecordedGLCallLog::CountCalls(const char* name) const
{
    return static_cast<int>(std::count_if(m_Calls.begin(), m_Calls.end(),
                                          [name](const RecordedGLCall& call) { return call.name == name; }));
}

bool RecordedGLCallLog::HasCall(const char* name, const std::vector<double>& leadingArgs) const
{
    for (const RecordedGLCall& call : m_Calls)
    {
        if (call.name != name || call.args.size() < leadingArgs.size())
            continue;
        if (std::equal(leadingArgs.begin(), leadingArgs.end(), call.args.begin()))
            return true;
    }
    return false;
}

std::string RecordedGLCallLog::Describe() const
{
    std::string text;
    for (const RecordedGLCall& call : m_Calls)
    {
        text += call.name + "(";
        for (size_t i = 0; i < call.args.size(); ++i)
        {
            char number[32];
            std::snprintf(number, sizeof(number), "%s%g", i == 0 ? "" : ",", call.args[i]);
            text += number;
        }
        text += ") ";
    }
    return text;
}
