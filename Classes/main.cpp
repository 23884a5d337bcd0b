// zorvo-player: the application. Headless by default; zorvo-player --help
// lists the options (Classes/PlayerCommandLine.cpp).

#include <cstdio>

#include "Classes/AppController.h"
#include "Classes/PlayerCommandLine.h"
#include "Classes/RegisterPlayerClasses.h"
#include "Platform/UI/HardwareKeyboard.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/Bindings/ScriptingCalls.h"

int main(int argc, char** argv)
{
    // The JIT compiles the assemblies of Data/Managed when they load, and the
    // internal calls are registered from this table when the runtime starts.
    std::fprintf(stderr, "-> registered mono modules %p\n", static_cast<const void*>(GetAllScriptingCalls().data()));
    RegisterPlayerClasses();
    // --input names keys as the input settings do; a name they do not know is refused by its line.
    HardwareKeyboard::Shared().SetNameCheck([](const std::string& name) { return KeyCodeFromName(name) != 0; });

    PlayerCommandLine commandLine;
    switch (ParsePlayerCommandLine(argc, argv, commandLine))
    {
    case PlayerCommandLineVerdict::Help:
        PrintPlayerUsage(stdout);
        return 0;
    case PlayerCommandLineVerdict::Refused:
        PrintPlayerUsageLine(stderr);
        return 2;
    case PlayerCommandLineVerdict::BadValue:
        return 1;
    case PlayerCommandLineVerdict::Run:
        break;
    }
    AppController controller(commandLine.run);
    const int result = UIApplicationMain(commandLine.application, controller);
    controller.StopRendering();
    return result;
}
