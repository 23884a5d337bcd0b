#pragma once

// The device holds one GL texture name ahead of the IDs it issues, so that
// foreign GL code cannot take it. Frame after frame that stays one name: a
// frame that issues no texture generates none, and the device deletes the
// name it still holds when it goes.

#include <KHR/khrplatform.h>
#include <gtest/gtest.h>

#include <set>

#include "Runtime/GfxDevice/GfxDevice.h"

// Installs a copy of a device's GL table whose texture-name calls are
// counted before they reach GL; the previous table is back when it goes.
template<class Functions, Functions* (*Install)(Functions*)>
class CountedTextureNames
{
public:
    explicit CountedTextureNames(const Functions& real) : m_Table(real)
    {
        s_Real = &real;
        s_Live.clear();
        s_Generated = 0;
        m_Table.GenTextures = &Generate;
        m_Table.DeleteTextures = &Delete;
        m_Previous = Install(&m_Table);
    }
    ~CountedTextureNames() { Install(m_Previous); }
    CountedTextureNames(const CountedTextureNames&) = delete;
    CountedTextureNames& operator=(const CountedTextureNames&) = delete;

    // Names generated through the table and not deleted through it.
    static const std::set<unsigned int>& Live() { return s_Live; }
    static int Generated() { return s_Generated; }

private:
    static void KHRONOS_APIENTRY Generate(int count, unsigned int* names)
    {
        s_Real->GenTextures(count, names);
        for (int i = 0; i < count; ++i)
            s_Live.insert(names[i]);
        s_Generated += count;
    }
    static void KHRONOS_APIENTRY Delete(int count, const unsigned int* names)
    {
        for (int i = 0; i < count; ++i)
            s_Live.erase(names[i]);
        s_Real->DeleteTextures(count, names);
    }

    static inline const Functions* s_Real = nullptr;
    static inline std::set<unsigned int> s_Live;
    static inline int s_Generated = 0;
    Functions m_Table;
    Functions* m_Previous = nullptr;
};

inline constexpr int kHeldNameFrames = 10000;

// Runs the frames on the device, then destroys it with destroy(). The first
// ID may make the device catch GL up with IDs issued before this context;
// after that, frames that issue nothing generate nothing, the next ID is
// the name held before them, and once the device is gone no name past the
// issued IDs is left.
template<class Counter, class Functions, class Destroy>
void ExpectTextureNamesStayFlatOverFrames(GfxDevice& device, const Functions& real, Destroy destroy)
{
    Counter counter(real);
    device.CreateTextureID();
    ASSERT_FALSE(Counter::Live().empty());
    const unsigned int held = *Counter::Live().rbegin();
    const int generatedBefore = Counter::Generated();
    for (int frame = 0; frame < kHeldNameFrames; ++frame)
        device.BeginFrame();
    EXPECT_EQ(Counter::Generated() - generatedBefore, 0) << "names generated over " << kHeldNameFrames << " frames";
    const TextureID next = device.CreateTextureID();
    EXPECT_EQ(static_cast<unsigned int>(next), held);

    destroy();
    const auto beyond = Counter::Live().upper_bound(static_cast<unsigned int>(next));
    EXPECT_EQ(beyond, Counter::Live().end()) << "name " << *beyond << " outlives the device unissued";
}
