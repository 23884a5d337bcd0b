#pragma once
// Type identity without built-in run-time type information: a type is the
// address of its statically allocated type-name string, never its characters.
// A kind test walks the class chain up to "BaseType".

using KitTypeId = const char*;

// The registry classes live in a namespace: the engine has an Object and a
// Camera of its own in the same executable.
namespace ZEDI::Kit {

class BaseType {
public:
    static KitTypeId GetClassType();

    virtual KitTypeId GetType() const;
    virtual KitTypeId GetTypeName() const;
    virtual bool IsKindOf(KitTypeId type) const;
    virtual ~BaseType() = default;
};

}  // namespace ZEDI::Kit

// Declares a registry class's type operations (in the class body).
#define KIT_DECLARE_TYPE()                                  \
public:                                                     \
    static KitTypeId GetClassType();                        \
    KitTypeId GetType() const override;                     \
    KitTypeId GetTypeName() const override;                 \
    bool IsKindOf(KitTypeId type) const override

// Defines them (in the class's own source file). The name is an array object
// of its own, so its address is unique even where another string has the same
// characters: two classes that bear one registered name (the public tracker
// and the graph node "MarkerTracker") stay two types, and a kind test never
// takes one for the other.
#define KIT_DEFINE_TYPE(Class, Base) KIT_DEFINE_NAMED_TYPE(Class, Base, #Class)

// The same for a class whose registered name is not its C++ name.
#define KIT_DEFINE_NAMED_TYPE(Class, Base, Name)                                  \
    KitTypeId Class::GetClassType()                                               \
    {                                                                             \
        static const char name[] = Name;                                          \
        return name;                                                              \
    }                                                                             \
    KitTypeId Class::GetType() const { return Class::GetClassType(); }            \
    KitTypeId Class::GetTypeName() const { return Class::GetClassType(); }        \
    bool Class::IsKindOf(KitTypeId type) const                                    \
    {                                                                             \
        return type == Class::GetClassType() || Base::IsKindOf(type);             \
    }
