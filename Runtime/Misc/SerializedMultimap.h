#pragma once

// Multimaps are stored like maps: a count, then "data" pairs; entries under
// one key keep the order in which they were read.

#include <map>

#include "Runtime/Serialize/SerializeTraits.h"

template<class K, class V, class C, class A>
inline constexpr bool kMightContainPPtr<std::multimap<K, V, C, A>> = kMightContainPPtr<K> || kMightContainPPtr<V>;

template<class K, class V, class C, class A>
struct SerializeTraits<std::multimap<K, V, C, A>>
{
    static const char* GetTypeString() { return "map"; }
    template<class TransferFunction>
    static void Transfer(std::multimap<K, V, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};
