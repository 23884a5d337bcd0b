#include "Runtime/Bindings/LogWriterBindings.h"

#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

void ZorvoLogWriter_WriteStringToZorvoLog(MonoString* text)
{
    if (text == nullptr)
        return;
    const std::string utf8 = ScriptingStringToCpp(text);
    PrintConsole("%s", utf8.c_str());
}
