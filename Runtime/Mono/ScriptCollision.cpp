#include "Runtime/Mono/ScriptCollision.h"

#include <cstring>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionRecord.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
// The managed ContactPoint's layout; the Boehm collector needs no write barriers.
struct ManagedContactPoint
{
    Vector3f point;
    Vector3f normal;
    MonoObject* thisCollider;
    MonoObject* otherCollider;
};

MonoClass* CommonClass(CommonScriptingEntry entry)
{
    const MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? manager->GetCommonClasses().GetClass(entry) : nullptr;
}

void SetField(MonoObject* object, MonoClass* klass, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        mono_field_set_value(object, field, value);
}

MonoArray* ConvertContacts(const CollisionRecord& record, bool flipped)
{
    MonoClass* contactClass = CommonClass(kCommonContactPoint);
    if (contactClass == nullptr ||
        mono_class_value_size(contactClass, nullptr) != static_cast<int>(sizeof(ManagedContactPoint)))
        return nullptr;
    MonoArray* contacts = mono_array_new(mono_domain_get(), contactClass, record.points.size());
    for (size_t i = 0; i < record.points.size(); ++i)
    {
        const CollisionRecord::Point& source = record.points[i];
        MonoObject* first = ObjectToScriptingObject(source.thisCollider);
        MonoObject* second = ObjectToScriptingObject(source.otherCollider);
        const ManagedContactPoint contact{source.point, flipped ? -source.normal : source.normal,
                                          flipped ? second : first, flipped ? first : second};
        std::memcpy(mono_array_addr_with_size(contacts, sizeof(ManagedContactPoint), i), &contact, sizeof(contact));
    }
    return contacts;
}
} // namespace

// The record is flipped for the pair's second side: the other party is then the first.
MonoObject* ConvertNativeCollisionToManaged(const CollisionRecord& record)
{
    MonoClass* collisionClass = CommonClass(kCommonCollision);
    if (collisionClass == nullptr)
        return nullptr;
    const bool flipped = record.side != 0;
    const int other = flipped ? 0 : 1;
    MonoObject* collision = mono_object_new(mono_domain_get(), collisionClass);
    Vector3f relativeVelocity = flipped ? record.relativeVelocity : -record.relativeVelocity;
    SetField(collision, collisionClass, "m_RelativeVelocity", &relativeVelocity);
    SetField(collision, collisionClass, "m_Rigidbody", ObjectToScriptingObject(record.bodies[other]));
    SetField(collision, collisionClass, "m_Collider", ObjectToScriptingObject(record.colliders[other]));
    SetField(collision, collisionClass, "m_Contacts", ConvertContacts(record, flipped));
    return collision;
}
