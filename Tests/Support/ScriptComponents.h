#pragma once

// Script components of ZorvoTests.dll on real game objects, made the way a
// level load or AddComponent makes them, without a test framework.

class MonoBehaviour;
class MonoScript;

namespace Zorvo
{
class GameObject;
}

namespace ScriptingTest
{
// The object-model classes of script components; before the runtime starts,
// so that its registration of all classes includes them.
bool RegisterScriptComponentClasses();
// The message tables; once, after the runtime started.
void InitializeScriptComponentMessages();
// A script asset for a class of ZorvoTests.dll, made once per class; null for an unknown class.
MonoScript* ScriptFor(const char* className);
// As a level load makes it, before its after-load notification.
MonoBehaviour& AddScriptAsLoaded(Zorvo::GameObject& gameObject, MonoScript* script);
// Added at run time: Awake during this call.
MonoBehaviour& AddScript(Zorvo::GameObject& gameObject, MonoScript* script);
}
