#pragma once

// How each kind of value is transferred: basic values as leaves, records
// through their own Transfer routine, containers as "Array" nodes of "size"
// and "data", object references as the pair "m_FileID", "m_PathID".

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/LazyPtr.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

struct Vector2f;
struct Vector3f;
struct Vector4f;
struct Quaternionf;
struct Matrix4x4f;
struct ColorRGBAf;
struct ColorRGBA32;
struct Rectf;
struct AABB;
struct PackedBitVectorFloats;
struct PackedBitVectorInts;
struct PackedBitVectorQuats;

template<class T> struct BasicTypeName;
template<> struct BasicTypeName<float> { static constexpr const char* kName = "float"; };
template<> struct BasicTypeName<double> { static constexpr const char* kName = "double"; };
template<> struct BasicTypeName<int32_t> { static constexpr const char* kName = "int"; };
template<> struct BasicTypeName<uint32_t> { static constexpr const char* kName = "UInt32"; };
template<> struct BasicTypeName<int16_t> { static constexpr const char* kName = "SInt16"; };
template<> struct BasicTypeName<uint16_t> { static constexpr const char* kName = "UInt16"; };
template<> struct BasicTypeName<int64_t> { static constexpr const char* kName = "SInt64"; };
template<> struct BasicTypeName<uint64_t> { static constexpr const char* kName = "UInt64"; };
template<> struct BasicTypeName<bool> { static constexpr const char* kName = "bool"; };
template<> struct BasicTypeName<uint8_t> { static constexpr const char* kName = "UInt8"; };
template<> struct BasicTypeName<int8_t> { static constexpr const char* kName = "SInt8"; };
template<> struct BasicTypeName<char> { static constexpr const char* kName = "char"; };

// Leaves of the type tree, stored as their bytes in platform order.
template<class T>
concept BasicSerializeType = requires { BasicTypeName<std::remove_const_t<T>>::kName; };

// Records whose bytes in memory are exactly their binary form (floats in
// member order, no padding), so sequences of them move as one block.
template<class T> inline constexpr bool kIsPlainMemoryRecord = false;
template<> inline constexpr bool kIsPlainMemoryRecord<Vector2f> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<Vector3f> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<Vector4f> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<Quaternionf> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<ColorRGBAf> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<ColorRGBA32> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<Rectf> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<AABB> = true;

// Whether a value can hold an object reference; the remap kind skips values that cannot.
template<class T> inline constexpr bool kMightContainPPtr = !BasicSerializeType<T> && !kIsPlainMemoryRecord<T>;
template<> inline constexpr bool kMightContainPPtr<std::string> = false;
// Stored row by row from column-major memory, so not a plain record.
template<> inline constexpr bool kMightContainPPtr<Matrix4x4f> = false;
template<> inline constexpr bool kMightContainPPtr<PackedBitVectorFloats> = false;
template<> inline constexpr bool kMightContainPPtr<PackedBitVectorInts> = false;
template<> inline constexpr bool kMightContainPPtr<PackedBitVectorQuats> = false;
template<class T, class A> inline constexpr bool kMightContainPPtr<std::vector<T, A>> = kMightContainPPtr<T>;
template<class T> inline constexpr bool kMightContainPPtr<dynamic_array<T>> = kMightContainPPtr<T>;
template<class K, class V, class C, class A>
inline constexpr bool kMightContainPPtr<std::map<K, V, C, A>> = kMightContainPPtr<K> || kMightContainPPtr<V>;
template<class T, class C, class A> inline constexpr bool kMightContainPPtr<std::set<T, C, A>> = kMightContainPPtr<T>;
template<class A, class B>
inline constexpr bool kMightContainPPtr<std::pair<A, B>> = kMightContainPPtr<std::remove_const_t<A>> || kMightContainPPtr<B>;

// Records: a type with a Transfer member, named by its GetTypeString (math
// records) or its class name (objects).
template<class T>
struct SerializeTraits
{
    static const char* GetTypeString()
    {
        if constexpr (requires { T::GetTypeString(); })
            return T::GetTypeString();
        else
            return T::GetClassStringStatic();
    }
    template<class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Both colour records are "ColorRGBA" nodes; the packed form is version 2.
template<>
struct SerializeTraits<ColorRGBAf>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class Color, class TransferFunction>
    static void Transfer(Color& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

template<>
struct SerializeTraits<ColorRGBA32>
{
    static const char* GetTypeString() { return "ColorRGBA"; }
    template<class Color, class TransferFunction>
    static void Transfer(Color& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        data.Transfer(transfer);
    }
};

template<>
struct SerializeTraits<std::string>
{
    static const char* GetTypeString() { return "string"; }
    template<class TransferFunction>
    static void Transfer(std::string& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        transfer.Align();
    }
};

template<class T, class A>
struct SerializeTraits<std::vector<T, A>>
{
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has no contiguous storage; use std::vector<UInt8>");
    static const char* GetTypeString() { return "vector"; }
    template<class TransferFunction>
    static void Transfer(std::vector<T, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template<class T>
struct SerializeTraits<dynamic_array<T>>
{
    static const char* GetTypeString() { return "vector"; }
    template<class TransferFunction>
    static void Transfer(dynamic_array<T>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
    }
};

template<class K, class V, class C, class A>
struct SerializeTraits<std::map<K, V, C, A>>
{
    static const char* GetTypeString() { return "map"; }
    template<class TransferFunction>
    static void Transfer(std::map<K, V, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

template<class T, class C, class A>
struct SerializeTraits<std::set<T, C, A>>
{
    static const char* GetTypeString() { return "set"; }
    template<class TransferFunction>
    static void Transfer(std::set<T, C, A>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

template<class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    template<class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// "PPtr<" + class name + ">", built once per class.
template<class T>
const char* GetPPtrTypeString()
{
    static const std::string typeString = std::string("PPtr<").append(T::GetClassStringStatic()).append(">");
    return typeString.c_str();
}

template<class T>
struct SerializeTraits<PPtr<T>>
{
    static const char* GetTypeString() { return GetPPtrTypeString<T>(); }
    template<class TransferFunction>
    static void Transfer(PPtr<T>& data, TransferFunction& transfer)
    {
        int instanceID = data.GetInstanceID();
        transfer.TransferPPtrInstanceID(instanceID);
        data.SetInstanceID(instanceID);
    }
};

// Same layout as PPtr; reads and remaps store the unresolved form.
template<class T>
struct SerializeTraits<LazyPtr<T>>
{
    static const char* GetTypeString() { return GetPPtrTypeString<T>(); }
    template<class TransferFunction>
    static void Transfer(LazyPtr<T>& data, TransferFunction& transfer)
    {
        int instanceID = data.GetInstanceID();
        const int before = instanceID;
        transfer.TransferPPtrInstanceID(instanceID);
        if (TransferFunction::IsReading() || instanceID != before)
            data.SetUnresolvedInstanceID(instanceID);
    }
};

// Elements that move as one byte block: basic values and plain records in
// contiguous storage. Bools are left out: a stored byte may be neither 0 nor 1.
template<class C>
concept ContiguousPlainContainer =
    (BasicSerializeType<typename C::value_type> || kIsPlainMemoryRecord<typename C::value_type>) &&
    !std::is_same_v<typename C::value_type, bool> && requires(C& c) { c.data(); };

template<class T>
void ResizeSTLStyleArray(dynamic_array<T>& data, size_t count)
{
    data.resize_initialized(count);
}
template<class C>
void ResizeSTLStyleArray(C& data, size_t count)
{
    data.resize(count);
}

// A map's elements have const keys; reading builds a mutable copy first.
template<class Element>
struct MutableElementOf
{
    using type = Element;
};
template<class Key, class Value>
struct MutableElementOf<std::pair<const Key, Value>>
{
    using type = std::pair<Key, Value>;
};
