#include "Runtime/Mono/GUIScripting.h"

#include <memory>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Where the record starts in an Event object, found by field name: the
// runtime decides the layout. -1 when the class does not carry the record.
struct EventLayout
{
    MonoClass* klass = nullptr;
    int recordOffset = -1;
};

int FieldOffset(MonoClass* klass, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    return field != nullptr ? static_cast<int>(mono_field_get_offset(field)) : -1;
}

int RecordOffset(MonoClass* klass)
{
    static EventLayout s_Layout;
    if (klass != s_Layout.klass)
    {
        s_Layout.klass = klass;
        const int type = FieldOffset(klass, "m_Type");
        const bool matches = type >= 0 && FieldOffset(klass, "m_MousePosition") == type + 4 &&
                             FieldOffset(klass, "m_Character") == type + 36 &&
                             FieldOffset(klass, "m_CommandName") == type + 40;
        if (!matches)
            ErrorString("ZorvoEngine.Event does not hold the input event record its native side expects");
        s_Layout.recordOffset = matches ? type : -1;
    }
    return s_Layout.recordOffset;
}

const CommonScriptingClasses* CommonClasses()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

MonoMethod* CommonMethod(CommonScriptingEntry entry)
{
    const CommonScriptingClasses* common = CommonClasses();
    return common != nullptr ? common->GetMethod(entry) : nullptr;
}

void InvokeCommonMethod(CommonScriptingEntry entry, void** arguments)
{
    if (MonoMethod* method = CommonMethod(entry))
        InvokeStaticScriptingMethodWrapper(method, arguments);
}

class MonoGUIScriptingHost final : public GUIScriptingHost
{
public:
    GUIScript* FindScript(int instanceID) override
    {
        Object* object = Object::IDToPointer(instanceID);
        auto* behaviour = object != nullptr && object->GetClassID() == MonoBehaviour::kClassID
                              ? static_cast<MonoBehaviour*>(object)
                              : nullptr;
        return behaviour;
    }
    GUIScript* GetAuthorizationDialog() override
    {
        return GetUserAuthorizationManager().GetAuthorizationDialog();
    }
    bool IsCursorLocked() override
    {
        const ScreenManager* screen = GetScreenManagerPtr();
        return screen != nullptr && screen->GetLockCursor();
    }
    void BeginTabControlSearch() override { InvokeCommonMethod(kCommonBeginTabControlSearch, nullptr); }
    void EndTabControlSearch(int direction) override
    {
        void* arguments[] = {&direction};
        InvokeCommonMethod(kCommonEndTabControlSearch, arguments);
    }
    void ClearCachedLayouts() override { InvokeCommonMethod(kCommonClearCachedLayouts, nullptr); }
    void SetKeyboardControl(int controlID) override
    {
        void* arguments[] = {&controlID};
        InvokeCommonMethod(kCommonSetKeyboardControl, arguments);
    }
    bool BeginWindows(const InputEventRecord& event) override
    {
        MonoObject* eventObject = InputEventToScriptingObject(event);
        MonoObject* list = GetInGameWindowsIDListObject();
        if (eventObject == nullptr || !BeginScriptingGUI(eventObject, 0, 0, true, list))
            return false;
        int skinMode = 0;
        int editorWindowID = 0;
        void* arguments[] = {&skinMode, list, &editorWindowID};
        InvokeCommonMethod(kCommonBeginWindows, arguments);
        return IsScriptingEventUsed(eventObject);
    }
};
}

InputEventRecord* ScriptingEventRecord(MonoObject* event)
{
    if (event == nullptr)
        return nullptr;
    const int offset = RecordOffset(mono_object_get_class(event));
    return offset >= 0 ? reinterpret_cast<InputEventRecord*>(reinterpret_cast<char*>(event) + offset) : nullptr;
}

MonoObject* InputEventToScriptingObject(const InputEventRecord& record)
{
    const CommonScriptingClasses* common = CommonClasses();
    MonoClass* klass = common != nullptr ? common->GetClass(kCommonEvent) : nullptr;
    if (klass == nullptr)
        return nullptr;
    MonoObject* event = mono_object_new(mono_domain_get(), klass);
    InputEventRecord* stored = ScriptingEventRecord(event);
    if (stored == nullptr)
        return nullptr;
    // A new object holds zeros: nothing to free before the copy.
    *stored = record;
    return event;
}

ScriptingIDList::~ScriptingIDList()
{
    if (m_Handle == 0)
        return;
    if (MonoObject* wrapper = mono_gchandle_get_target(m_Handle))
        if (MonoClassField* pointer = mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr"))
        {
            void* none = nullptr;
            mono_field_set_value(wrapper, pointer, &none);
        }
    mono_gchandle_free(m_Handle);
}

MonoObject* ScriptingIDList::GetObject()
{
    if (m_Handle != 0)
        return mono_gchandle_get_target(m_Handle);
    const CommonScriptingClasses* common = CommonClasses();
    MonoClass* klass = common != nullptr ? common->GetClass(kCommonIDList) : nullptr;
    MonoClassField* pointer = klass != nullptr ? mono_class_get_field_from_name(klass, "m_Ptr") : nullptr;
    if (pointer == nullptr)
        return nullptr;
    MonoObject* wrapper = mono_object_new(mono_domain_get(), klass);
    mono_runtime_object_init(wrapper);
    void* list = &m_List;
    mono_field_set_value(wrapper, pointer, &list);
    m_Handle = mono_gchandle_new(wrapper, false);
    return wrapper;
}

bool BeginScriptingGUI(MonoObject* event, int skinMode, int instanceID, bool useLayout, MonoObject* idList)
{
    MonoMethod* setArguments = CommonMethod(kCommonSetBeginGUIArguments);
    MonoMethod* begin = CommonMethod(kCommonBeginGUI);
    if (setArguments == nullptr || begin == nullptr)
        return false;
    MonoBoolean layout = useLayout;
    void* arguments[] = {event, &skinMode, &instanceID, &layout, idList};
    InvokeStaticScriptingMethodWrapper(setArguments, arguments);
    InvokeStaticScriptingMethodWrapper(begin, nullptr);
    return true;
}

void EndScriptingGUI(int layoutType, bool windowsFlag, MonoObject* idList)
{
    MonoBoolean windows = windowsFlag;
    void* arguments[] = {&layoutType, &windows, idList};
    InvokeCommonMethod(kCommonEndGUI, arguments);
}

bool EndScriptingGUIFromException(MonoObject* exception)
{
    MonoMethod* begin = CommonMethod(kCommonBeginGUI);
    MonoMethod* end =
        begin != nullptr ? mono_class_get_method_from_name(mono_method_get_class(begin), "EndGUIFromException", 1)
                         : nullptr;
    if (end == nullptr)
        return false;
    void* arguments[] = {exception};
    MonoObject* handled = InvokeStaticScriptingMethodWrapper(end, arguments);
    return handled != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(handled)) != 0;
}

bool IsScriptingEventUsed(MonoObject* event)
{
    const InputEventRecord* record = ScriptingEventRecord(event);
    return record != nullptr && record->type == kEventUsed;
}

MonoObject* GetInGameWindowsIDListObject()
{
    // Remade when the engine assembly is loaded again.
    static std::unique_ptr<ScriptingIDList> s_Wrapper;
    static MonoClass* s_Class = nullptr;
    const CommonScriptingClasses* common = CommonClasses();
    MonoClass* klass = common != nullptr ? common->GetClass(kCommonIDList) : nullptr;
    if (klass != s_Class || s_Wrapper == nullptr)
    {
        s_Wrapper = std::make_unique<ScriptingIDList>(GetInGameWindowsIDList());
        s_Class = klass;
    }
    return s_Wrapper->GetObject();
}

void InstallGUIScriptingHost()
{
    static MonoGUIScriptingHost s_Host;
    if (GUIEventManager* manager = GetGUIEventManagerPtr())
        manager->SetScriptingHost(&s_Host);
}
