#include "Runtime/Allocator/MemoryManager.h"

#include <cstdlib>
#include <new>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr int kHistogramBuckets = 30;
constexpr size_t kOutOfMemoryTextReserve = 30720;
}

// The manager lives here rather than on the heap it manages; the storage is
// sized by the compiler, so it cannot run short.
alignas(MemoryManager) unsigned char g_MemoryManagerStorage[sizeof(MemoryManager)];
constinit std::atomic<bool> g_MemoryManagerBuilt{false};
constinit ThreadCacheRoutes g_ThreadCacheRoutes{};

MemoryManager& BuildMemoryManager()
{
    // Never destroyed: static destructors still allocate and free.
    static MemoryManager* const instance = new (g_MemoryManagerStorage) MemoryManager();
    g_MemoryManagerBuilt.store(true, std::memory_order_release);
    return *instance;
}

MemoryManager::MemoryManager()
    : m_TempAllocator(nullptr, "ALLOC_TEMP_THREAD")
    , m_DefaultAllocator("ALLOC_DEFAULT")
    , m_GameObjectAllocator("ALLOC_GAMEOBJECT")
    , m_GfxAllocator("ALLOC_GFX")
    , m_ProfilerAllocator("ALLOC_PROFILER")
{
    AddAllocator(&m_TempAllocator);
    AddAllocator(&m_DefaultAllocator);
    for (MemoryLabel label = 0; label < kMemLabelSeperator; ++label)
        m_LabelAllocators[label] = &m_DefaultAllocator;
    for (MemoryLabel label = kMemLabelSeperator; label < kMemLabelCount; ++label)
        m_LabelAllocators[label] = &m_TempAllocator;

    AddAllocator(&m_NewDeleteAllocator);
    m_LabelAllocators[kMemNewDelete] = &m_NewDeleteAllocator;

    AddAllocator(&m_GameObjectAllocator);
    AddAllocator(&m_GfxAllocator);
    AddAllocator(&m_ProfilerAllocator);
    m_LabelAllocators[kMemBaseObject] = &m_GameObjectAllocator;
    for (MemoryLabel label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                              kMemBatchedGeometry, kMemTexture})
        m_LabelAllocators[label] = &m_GfxAllocator;
    for (MemoryLabel label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_LabelAllocators[label] = &m_ProfilerAllocator;
    for (MemoryLabel label = 0; label < kMemLabelSeperator; ++label)
        if (m_LabelAllocators[label] != &m_NewDeleteAllocator)
        {
            const int tag = m_LabelAllocators[label]->GetOwnerTag();
            g_ThreadCacheRoutes.labelSlots[label] = tag;
            if (tag != 0)
                g_ThreadCacheRoutes.labelOwnerKeys[label] = uint32_t(PointerRegistry::KeyOfOwner(tag));
        }
    for (HeapAllocator* heap : {&m_DefaultAllocator, &m_GameObjectAllocator, &m_GfxAllocator, &m_ProfilerAllocator})
        if (heap->GetOwnerTag() != 0)
            g_ThreadCacheRoutes.heapOwnerKeys[PointerRegistry::KeyOfOwner(heap->GetOwnerTag())] = true;
    g_ThreadCacheRoutes.newDeleteOwner = {m_NewDeleteAllocator.GetAllocatorID(), m_NewDeleteAllocator.GetOwnerTag()};
}

void MemoryManager::AddAllocator(BaseAllocator* allocator)
{
    m_Allocators[m_AllocatorCount++] = allocator;
    const int tag = allocator->GetOwnerTag();
    if (tag != 0)
        m_TaggedAllocators[tag] = allocator;
    else
        m_UntaggedAllocators[m_UntaggedAllocatorCount++] = allocator;
}

uint64_t MemoryManager::GetHeapAllocationTotal() const
{
    uint64_t total = 0;
    for (int i = 0; i < m_AllocatorCount; ++i)
        if (m_Allocators[i] != &m_TempAllocator)
            total += m_Allocators[i]->GetTotalAllocationCount();
    return total;
}

// A block has one owner at most, so the registry's answer first and then
// the untagged allocators find the same one as asking the list in order.
// The tagged owner still has its say: a block in a thread's cache stays
// registered but is nobody's.
BaseAllocator* MemoryManager::FindOwningAllocator(const void* pointer)
{
    BaseAllocator* tagged = m_TaggedAllocators[GetPointerRegistry().FindOwner(pointer)];
    if (tagged != nullptr && tagged->Contains(pointer))
        return tagged;
    for (int i = 0; i < m_UntaggedAllocatorCount; ++i)
        if (m_UntaggedAllocators[i]->Contains(pointer))
            return m_UntaggedAllocators[i];
    return nullptr;
}

// The slow ways below pass their arguments on with a jump; building the
// manager takes a call, which is left to these, out of the way.
namespace
{
[[gnu::cold, gnu::noinline]] void* AllocateOnceBuilt(size_t size, size_t alignment, MemoryLabel label, int options,
                                                     const char* file, int line)
{
    BuildMemoryManager();
    return AllocateBeyondThreadCache(size, alignment, label, options, file, line);
}

[[gnu::cold, gnu::noinline]] void DeallocateOnceBuilt(void* pointer, MemoryLabel label)
{
    BuildMemoryManager();
    DeallocateWithoutThreadCache(pointer, label);
}
}

void* AllocateBeyondThreadCache(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                                int line)
{
    MemoryManager* manager = GetBuiltMemoryManager();
    if (manager == nullptr) [[unlikely]]
        return AllocateOnceBuilt(size, alignment, label, options, file, line);
    if (IsTemporaryLabel(label))
        return manager->AllocateTemporary(size, alignment, label, options, file, line);
    return manager->AllocateUncached(size, alignment, label, options, file, line);
}

void* AllocateNewDeleteLabel(size_t size, size_t alignment, MemoryLabel label, int options, const char* file, int line)
{
    if (void* pointer = MemoryManager::AllocateNewDeleteFromThreadCache(size, alignment)) [[likely]]
        return pointer;
    return AllocateBeyondThreadCache(size, alignment, label, options, file, line);
}

void DeallocateWithoutThreadCache(void* pointer, MemoryLabel label)
{
    if (MemoryManager::DeallocateToOwnersThreadCache(pointer, label))
        return;
    MemoryManager* manager = GetBuiltMemoryManager();
    if (manager == nullptr) [[unlikely]]
        return DeallocateOnceBuilt(pointer, label);
    manager->DeallocateUncached(pointer, label);
}

void DeallocateNewDeleteLabel(void* pointer)
{
    if (!MemoryManager::DeallocateNewDelete(pointer))
        DeallocateWithoutThreadCache(pointer, kMemNewDelete);
}

void DeallocateTemporaryLabel(void* pointer, MemoryLabel label)
{
    MemoryManager* manager = GetBuiltMemoryManager();
    if (manager == nullptr) [[unlikely]]
        return DeallocateOnceBuilt(pointer, label);
    manager->DeallocateTemporary(pointer, label);
}

void MemoryManager::DeallocateUncached(void* pointer, MemoryLabel label)
{
    Deallocate(pointer, label);
}

void* MemoryManager::AllocateUncached(size_t size, size_t alignment, MemoryLabel label, int options, const char* file,
                                      int line)
{
    if (size == 0)
        return nullptr;
    BaseAllocator* allocator = GetAllocatorForLabel(label);
    void* pointer = allocator == &m_TempAllocator       ? m_TempAllocator.Allocate(size, alignment)
                    : allocator == &m_NewDeleteAllocator ? m_NewDeleteAllocator.Allocate(size, alignment)
                    : allocator != nullptr ? static_cast<HeapAllocator*>(allocator)->Allocate(size, alignment)
                                           : nullptr;
    if (pointer == nullptr && (options & kAllowAllocationFailure) == 0) [[unlikely]]
        OutOfMemoryError(size, alignment, label, line, file);
    return pointer;
}

void* MemoryManager::AllocateTemporary(size_t size, size_t alignment, MemoryLabel label, int options,
                                       const char* file, int line)
{
    // A stack without a block fits nothing: the uncached half gives it to
    // label 0's allocator.
    StackAllocator* stack = m_TempAllocator.PeekThreadAllocator();
    if (stack != nullptr && size != 0)
        if (void* pointer = stack->AllocateInBlock(size, alignment)) [[likely]]
            return pointer;
    return AllocateUncached(size, alignment, label, options, file, line);
}

void MemoryManager::DeallocateTemporary(void* pointer, MemoryLabel label)
{
    StackAllocator* stack = m_TempAllocator.PeekThreadAllocator();
    if (stack != nullptr && stack->TryDeallocateInBlock(pointer)) [[likely]]
        return;
    DeallocateUncached(pointer, label);
}

void* MemoryManager::Reallocate(void* pointer, size_t size, size_t alignment, MemoryLabel label, int options,
                                const char* file, int line)
{
    BaseAllocator* allocator = GetAllocatorForLabel(label);
    if (pointer != nullptr && (allocator == nullptr || !allocator->Contains(pointer)))
    {
        allocator = FindOwningAllocator(pointer);
        if (allocator == nullptr)
            return std::realloc(pointer, size);
    }
    void* result = allocator != nullptr ? allocator->Reallocate(pointer, size, alignment) : nullptr;
    if (result == nullptr && (options & kAllowAllocationFailure) == 0)
        OutOfMemoryError(size, alignment, label, line, file);
    return result;
}

void MemoryManager::DeallocateUnderAnyLabel(void* pointer)
{
    BaseAllocator* allocator = FindOwningAllocator(pointer);
    if (allocator != nullptr)
        allocator->TryDeallocate(pointer);
    else
        std::free(pointer);
}

void MemoryManager::CreateThreadTempAllocator(size_t size)
{
    if (m_TempAllocator.GetThreadAllocator() == nullptr)
        m_TempAllocator.SetThreadAllocator(new StackAllocator(size, "ALLOC_TEMP_THREAD"));
}

void MemoryManager::DestroyThreadTempAllocator()
{
    delete m_TempAllocator.TakeThreadAllocator();
}

void MemoryManager::FrameMaintenance()
{
    m_TempAllocator.GetUsedBytes();
}

void MemoryManager::AppendMemoryOverview(LabelledString& text, MemoryLabel label)
{
    text += "Memory overview\n\n";
    for (int i = 0; i < m_AllocatorCount; ++i)
    {
        BaseAllocator* allocator = m_Allocators[i];
        text += FormatString("\n[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                             allocator->GetUsedBytes(), allocator->GetPeakUsedBytes(), allocator->GetReservedBytes())
                    .c_str();
    }

    BaseAllocator* labelAllocator = GetAllocatorForLabel(label);
    if (labelAllocator == nullptr)
        return;
    int freeCounts[kHistogramBuckets] = {};
    int usedCounts[kHistogramBuckets] = {};
    labelAllocator->FillFreeBlockHistogram(freeCounts, kHistogramBuckets);
    labelAllocator->FillUsedBlockHistogram(usedCounts, kHistogramBuckets);
    text += FormatString("%-15s|%10s|%10s|\n", "Size", "Num Used", "Num Free").c_str();
    for (int bucket = 0; bucket < kHistogramBuckets - 1; ++bucket)
    {
        if (usedCounts[bucket] == 0 && freeCounts[bucket] == 0)
            continue;
        text += FormatString("%7u-%-7u|%10u|%10u|\n", 1u << bucket, (1u << (bucket + 1)) - 1,
                             unsigned(usedCounts[bucket]), unsigned(freeCounts[bucket]))
                    .c_str();
    }
}

void MemoryManager::OutOfMemoryError(size_t size, size_t alignment, MemoryLabel label, int line, const char* file)
{
    // Building the report allocates; when that fails too, the nested report
    // is dropped instead of recursing until the stack runs out.
    thread_local bool reporting = false;
    if (reporting)
        return;
    reporting = true;

    LabelledString text{STLAllocator<char>(kMemMemoryProfilerStringTemp)};
    text.reserve(kOutOfMemoryTextReserve);
    text += "Could not allocate memory: System out of memory!\n";
    text += FormatString("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size, int(alignment),
                         GetMemoryLabelName(label))
                .c_str();
    text += FormatString("Allocation happend at: Line:%d in %s\n", line, file).c_str();
    AppendMemoryOverview(text, label);

    // The text carries caller-supplied file names: never a format string.
    PrintConsole("%s", text.c_str());
    ReportMessage(text.c_str(), 0, "Runtime/Allocator/MemoryManager", __LINE__, kLogFlagFatalError, 0, 0);
    reporting = false;
}
