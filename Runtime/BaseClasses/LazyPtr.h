#pragma once

// LazyPtr: a reference held in one pointer-sized word: null, the object's
// address (bit 0 clear), or (instance ID | 1) while unresolved. Instance IDs
// are even, so bit 0 is free for the mark; the word is signed so negative
// run-time IDs survive the round trip. The first use resolves the word and
// stores the result, null included, so later reads never search again.

#include <cstdint>

#include "Runtime/BaseClasses/PPtr.h"

template<class T>
class LazyPtr
{
public:
    LazyPtr() : m_Word(0) {}
    LazyPtr(T* object) : m_Word(reinterpret_cast<intptr_t>(object)) {}

    LazyPtr& operator=(T* object)
    {
        m_Word = reinterpret_cast<intptr_t>(object);
        return *this;
    }

    // The form reading passes store; ID 0 stores null.
    void SetUnresolvedInstanceID(int instanceID) { m_Word = instanceID == 0 ? 0 : (static_cast<intptr_t>(instanceID) | 1); }
    bool IsUnresolved() const { return (m_Word & 1) != 0; }
    intptr_t GetWord() const { return m_Word; }

    // The referenced ID without resolving; 0 for null.
    int GetInstanceID() const
    {
        if (IsUnresolved())
            return static_cast<int>(m_Word & ~static_cast<intptr_t>(1));
        const T* object = reinterpret_cast<const T*>(m_Word);
        return object != nullptr ? object->GetInstanceID() : 0;
    }

    T* Resolve() const
    {
        if (IsUnresolved())
        {
            PPtr<T> reference(static_cast<int>(m_Word & ~static_cast<intptr_t>(1)));
            m_Word = reinterpret_cast<intptr_t>(static_cast<T*>(reference));
        }
        return reinterpret_cast<T*>(m_Word);
    }

    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }

private:
    mutable intptr_t m_Word;
};
