#pragma once

#include <cstddef>

// Every allocation of the navigation library and the crowd goes through these,
// so it is counted under the navigation memory label.
void* dtAlloc(size_t size);
// Null is ignored.
void dtFree(void* pointer);

#include <new>
#include <utility>

// Objects of the library live in dtAlloc memory too.
template <typename T, typename... Args> T* dtNew(Args&&... args)
{
    void* memory = dtAlloc(sizeof(T));
    return memory == nullptr ? nullptr : new (memory) T(std::forward<Args>(args)...);
}

template <typename T> void dtDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    dtFree(object);
}
