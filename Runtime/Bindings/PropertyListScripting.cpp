#include "Runtime/Bindings/PropertyListScripting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
constexpr int64_t kTicksPerSecond = 10000000;
// 2001-01-01 00:00:00, the platform's reference date, in ticks from 0001-01-01.
constexpr int64_t kReferenceDateTicks = 631139040000000000;
// 9999-12-31 23:59:59.9999999, the last tick of a DateTime.
constexpr int64_t kLatestDateTicks = 3155378975999999999;
constexpr double kEarliestDateSeconds = -double(kReferenceDateTicks) / kTicksPerSecond;
constexpr double kLatestDateSeconds = double(kLatestDateTicks - kReferenceDateTicks) / kTicksPerSecond;

MonoClass* CollectionClass(const char* name)
{
    return GetCorlibScriptingClass("System.Collections", name);
}

// The class's own body of an interface method, called on the object; null
// when the call raised.
MonoObject* InvokeInterface(MonoObject* object, MonoClass* interfaceClass, const char* name, int argumentCount,
                            void** arguments, bool& raised)
{
    MonoMethod* declared = mono_class_get_method_from_name(interfaceClass, name, argumentCount);
    MonoMethod* method = declared != nullptr ? mono_object_get_virtual_method(object, declared) : nullptr;
    if (method == nullptr)
    {
        raised = true;
        return nullptr;
    }
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, object, arguments, &exception);
    raised = exception != nullptr;
    return raised ? nullptr : result;
}

template<class Value>
MonoObject* Box(MonoClass* klass, Value value)
{
    return mono_value_box(mono_domain_get(), klass, &value);
}

MonoObject* ToScripting(const PropertyListValue& value);

// A new Hashtable or ArrayList with its Add method.
struct ScriptingCollection
{
    MonoObject* object;
    MonoMethod* add;

    ScriptingCollection(const char* className, int addArguments)
    {
        MonoClass* klass = CollectionClass(className);
        object = mono_object_new(mono_domain_get(), klass);
        mono_runtime_object_init(object);
        add = mono_class_get_method_from_name(klass, "Add", addArguments);
    }

    void Add(void** arguments) const
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(add, object, arguments, &exception);
    }
};

MonoObject* ArrayToScripting(const PropertyListValue::Array& items)
{
    const ScriptingCollection list("ArrayList", 1);
    for (const PropertyListValue& item : items)
        if (MonoObject* converted = ToScripting(item))
        {
            void* arguments[] = {converted};
            list.Add(arguments);
        }
    return list.object;
}

MonoObject* DataToScripting(const PropertyListValue::Data& bytes)
{
    const ScriptingCollection list("ArrayList", 1);
    for (const uint8_t byte : bytes)
    {
        void* arguments[] = {Box(mono_get_byte_class(), byte)};
        list.Add(arguments);
    }
    return list.object;
}

MonoClass* DateTimeClass()
{
    return GetCorlibScriptingClass("System", "DateTime");
}

MonoObject* DateToScripting(PropertyListValue::Date date)
{
    // Dates beyond the years 1 to 9999 that a DateTime holds are taken to its ends.
    const double seconds = std::isnan(date.secondsSinceReferenceDate)
                               ? 0.0
                               : std::clamp(date.secondsSinceReferenceDate, kEarliestDateSeconds, kLatestDateSeconds);
    // Truncated toward zero, as the platform's tick count is made.
    const int64_t ticks = static_cast<int64_t>(seconds * kTicksPerSecond) + kReferenceDateTicks;
    // A DateTime with no kind bits is its tick count.
    return Box(DateTimeClass(), static_cast<uint64_t>(std::clamp<int64_t>(ticks, 0, kLatestDateTicks)));
}

MonoObject* ToScripting(const PropertyListValue& value)
{
    if (value.IsDictionary())
        return PropertyListDictionaryToScripting(value.AsDictionary());
    if (value.IsArray())
        return ArrayToScripting(value.AsArray());
    if (value.IsString())
        return reinterpret_cast<MonoObject*>(StdStringToScripting(value.AsString()));
    if (value.IsData())
        return DataToScripting(value.AsData());
    if (value.IsDate())
        return DateToScripting(value.AsDate());
    switch (value.NumberTypeCode())
    {
    case 'c': return Box(mono_get_boolean_class(), static_cast<MonoBoolean>(value.AsBool()));
    case 'i': return Box(mono_get_int32_class(), static_cast<int32_t>(value.AsInteger()));
    case 'q': return Box(mono_get_int64_class(), value.AsInteger());
    case 'f': return Box(mono_get_single_class(), static_cast<float>(value.AsReal()));
    case 'd': return Box(mono_get_double_class(), value.AsReal());
    default: return nullptr;
    }
}

template<class Value>
Value Unbox(MonoObject* object)
{
    return *static_cast<Value*>(mono_object_unbox(object));
}

bool ListToPropertyList(MonoObject* object, MonoClass* listInterface, PropertyListValue& result)
{
    bool raised = false;
    MonoObject* countObject = InvokeInterface(object, CollectionClass("ICollection"), "get_Count", 0, nullptr, raised);
    if (raised || countObject == nullptr)
        return false;
    const int32_t count = Unbox<int32_t>(countObject);
    PropertyListValue::Array items;
    PropertyListValue::Data data;
    bool bytes = false;
    for (int32_t index = 0; index < count; ++index)
    {
        void* arguments[] = {&index};
        MonoObject* item = InvokeInterface(object, listInterface, "get_Item", 1, arguments, raised);
        if (raised)
            return false;
        // The first element decides: a list of bytes holds bytes only.
        const bool isByte = item != nullptr && mono_object_get_class(item) == mono_get_byte_class();
        if (index == 0)
            bytes = isByte;
        if (bytes)
        {
            if (!isByte)
                return false;
            data.push_back(Unbox<uint8_t>(item));
            continue;
        }
        PropertyListValue converted;
        bool isNull = false;
        if (!ScriptingToPropertyList(item, converted, isNull))
            return false;
        if (!isNull)
            items.push_back(std::move(converted));
    }
    result = bytes ? PropertyListValue(std::move(data)) : PropertyListValue(std::move(items));
    return true;
}

// The value's universal time less the reference date, in seconds.
bool DateFromScripting(MonoObject* object, PropertyListValue& result)
{
    MonoClass* dateClass = DateTimeClass();
    MonoObject* exception = nullptr;
    MonoObject* universal = mono_runtime_invoke(mono_class_get_method_from_name(dateClass, "ToUniversalTime", 0),
                                                mono_object_unbox(object), nullptr, &exception);
    if (exception != nullptr || universal == nullptr)
        return false;
    MonoObject* ticks =
        mono_runtime_invoke(mono_class_get_method_from_name(dateClass, "get_Ticks", 0), mono_object_unbox(universal),
                            nullptr, &exception);
    if (exception != nullptr || ticks == nullptr)
        return false;
    result = PropertyListValue(PropertyListValue::Date{
        static_cast<double>(Unbox<int64_t>(ticks) - kReferenceDateTicks) / static_cast<double>(kTicksPerSecond)});
    return true;
}
} // namespace

MonoObject* PropertyListDictionaryToScripting(const PropertyListValue::Dictionary& dictionary)
{
    const ScriptingCollection table("Hashtable", 2);
    for (const auto& [key, value] : dictionary)
        if (MonoObject* converted = ToScripting(value))
        {
            void* arguments[] = {StdStringToScripting(key), converted};
            table.Add(arguments);
        }
    return table.object;
}

bool ScriptingDictionaryToPropertyList(MonoObject* object, PropertyListValue::Dictionary& result)
{
    MonoClass* dictionaryInterface = CollectionClass("IDictionary");
    bool raised = false;
    MonoObject* enumerator = InvokeInterface(object, dictionaryInterface, "GetEnumerator", 0, nullptr, raised);
    if (raised || enumerator == nullptr)
        return false;
    MonoClass* enumeratorInterface = CollectionClass("IEnumerator");
    MonoClass* entryInterface = CollectionClass("IDictionaryEnumerator");
    PropertyListValue::Dictionary entries;
    for (;;)
    {
        MonoObject* more = InvokeInterface(enumerator, enumeratorInterface, "MoveNext", 0, nullptr, raised);
        if (raised || more == nullptr)
            return false;
        if (!Unbox<MonoBoolean>(more))
            break;
        MonoObject* key = InvokeInterface(enumerator, entryInterface, "get_Key", 0, nullptr, raised);
        if (raised || key == nullptr || mono_object_get_class(key) != mono_get_string_class())
            return false;
        MonoObject* value = InvokeInterface(enumerator, entryInterface, "get_Value", 0, nullptr, raised);
        if (raised)
            return false;
        PropertyListValue converted;
        bool isNull = false;
        if (!ScriptingToPropertyList(value, converted, isNull))
            return false;
        if (!isNull)
            entries[ScriptingStringToCpp(reinterpret_cast<MonoString*>(key))] = std::move(converted);
    }
    result = std::move(entries);
    return true;
}

bool ScriptingToPropertyList(MonoObject* object, PropertyListValue& result, bool& isNull)
{
    isNull = object == nullptr;
    if (isNull)
        return true;
    MonoClass* klass = mono_object_get_class(object);
    if (klass == mono_get_string_class())
        result = PropertyListValue(ScriptingStringToCpp(reinterpret_cast<MonoString*>(object)));
    else if (klass == mono_get_int32_class())
        result = PropertyListValue(Unbox<int32_t>(object));
    // All 64 bits: the platform's own conversion would keep only the low 32.
    else if (klass == mono_get_int64_class())
        result = PropertyListValue(Unbox<int64_t>(object));
    else if (klass == mono_get_single_class())
        result = PropertyListValue(Unbox<float>(object));
    else if (klass == mono_get_double_class())
        result = PropertyListValue(Unbox<double>(object));
    else if (klass == mono_get_boolean_class())
        result = PropertyListValue(Unbox<MonoBoolean>(object) != 0);
    else if (klass == DateTimeClass())
        return DateFromScripting(object, result);
    else if (mono_object_isinst(object, CollectionClass("IDictionary")) != nullptr)
    {
        PropertyListValue::Dictionary entries;
        if (!ScriptingDictionaryToPropertyList(object, entries))
            return false;
        result = PropertyListValue(std::move(entries));
    }
    else if (MonoClass* listInterface = CollectionClass("IList"); mono_object_isinst(object, listInterface) != nullptr)
        return ListToPropertyList(object, listInterface, result);
    else
        return false;
    return true;
}
