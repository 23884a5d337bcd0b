#include "Runtime/GameCode/CallDelayed.h"

#include <iterator>

#include "Runtime/BaseClasses/ManagerContext.h"

namespace
{
const DelayedCallTimeSource* s_TimeSource = nullptr;

double GetActiveTime()
{
    return s_TimeSource != nullptr ? s_TimeSource->GetActiveTime() : 0.0;
}

int GetFrameCount()
{
    return s_TimeSource != nullptr ? s_TimeSource->GetFrameCount() : 0;
}
} // namespace

ZORVO_IMPLEMENT_OBJECT_CLASS(DelayedCallManager, "Runtime/GameCode/CallDelayed")

void SetDelayedCallTimeSource(const DelayedCallTimeSource* source)
{
    s_TimeSource = source;
}

DelayedCallManager::DelayedCallManager(MemoryLabel label)
    : GlobalGameManager(label), m_NextIterator(m_CallObjects.end()), m_TimeStamp(0)
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

void DelayedCallManager::CallDelayed(DelayedCallFunction callback, PPtr<Object> object, float delay, void* userData,
                                     float repeatRate, DelayedCallCleanupFunction cleanup, int mode)
{
    // Exactly 0 means "due now": one second in the past.
    if (delay == 0.0f)
        delay = -1.0f;
    Callback entry;
    entry.time = static_cast<float>(static_cast<double>(delay) + GetActiveTime());
    entry.earliestFrame = (mode & kWaitForNextFrame) != 0 ? GetFrameCount() + 1 : -1;
    entry.repeatRate = repeatRate;
    entry.repeat = repeatRate != 0.0f;
    entry.userData = userData;
    entry.call = callback;
    entry.cleanup = cleanup;
    entry.objectInstanceID = object.GetInstanceID();
    entry.mode = mode;
    entry.timeStamp = m_TimeStamp;
    // A multiset inserts after the entries that compare equal.
    m_CallObjects.insert(entry);
}

DelayedCallManager::Container::iterator DelayedCallManager::Erase(Container::iterator position)
{
    if (position == m_NextIterator)
        ++m_NextIterator;
    return m_CallObjects.erase(position);
}

DelayedCallManager::Container::iterator DelayedCallManager::EraseWithCleanup(Container::iterator position)
{
    if (position->cleanup != nullptr && position->userData != nullptr)
        position->cleanup(position->userData);
    return Erase(position);
}

void DelayedCallManager::Update(int mask)
{
    const float now = static_cast<float>(GetActiveTime());
    const int frame = GetFrameCount();
    ++m_TimeStamp;

    m_NextIterator = m_CallObjects.begin();
    while (m_NextIterator != m_CallObjects.end())
    {
        const Container::iterator current = m_NextIterator;
        if (current->time > now)
            break;
        ++m_NextIterator;

        if ((mask & current->mode) == 0 || current->timeStamp == m_TimeStamp || frame < current->earliestFrame)
            continue;

        Object* object = Object::IDToPointer(current->objectInstanceID);
        if (object == nullptr)
        {
            EraseWithCleanup(current);
            continue;
        }

        const DelayedCallFunction call = current->call;
        void* const userData = current->userData;
        if (current->repeat)
        {
            Callback next = *current;
            next.time = static_cast<float>(next.time + next.repeatRate);
            if ((next.mode & kWaitForNextFrame) != 0)
                next.earliestFrame = frame + 1;
            // A rate too small to move the float due time (or a negative one)
            // would meet the copy again and again in this pass: it waits for
            // the next pass instead.
            if (!(next.time > current->time))
                next.timeStamp = m_TimeStamp;
            // A copy that lands before the next position (no other entry lies
            // between it and the entry just run) is the walk's next stop;
            // otherwise a lone repeating call would not catch up.
            const Container::iterator copy = m_CallObjects.insert(next);
            if (std::next(copy) == m_NextIterator)
                m_NextIterator = copy;
            Erase(current);
            call(object, userData);
        }
        else
        {
            const DelayedCallCleanupFunction cleanup = current->cleanup;
            Erase(current);
            call(object, userData);
            if (cleanup != nullptr && userData != nullptr)
                cleanup(userData);
        }
    }
    m_NextIterator = m_CallObjects.end();
}

template<class Predicate>
void DelayedCallManager::CancelMatching(Predicate shouldRemove)
{
    for (Container::iterator it = m_CallObjects.begin(); it != m_CallObjects.end();)
    {
        if (shouldRemove(*it))
            it = EraseWithCleanup(it);
        else
            ++it;
    }
}

void DelayedCallManager::CancelCallDelayed(PPtr<Object> object, DelayedCallFunction callback,
                                           DelayedCallMatchFunction match, void* matchData)
{
    const int instanceID = object.GetInstanceID();
    CancelMatching([&](const Callback& entry) {
        return entry.objectInstanceID == instanceID && entry.call == callback &&
               (match == nullptr || match(entry.userData, matchData));
    });
}

void DelayedCallManager::CancelCallDelayedAny(PPtr<Object> object, DelayedCallFunction callbackA,
                                              DelayedCallFunction callbackB)
{
    const int instanceID = object.GetInstanceID();
    CancelMatching([&](const Callback& entry) {
        return entry.objectInstanceID == instanceID && (entry.call == callbackA || entry.call == callbackB);
    });
}

void DelayedCallManager::CancelAllCallDelayed(PPtr<Object> object)
{
    const int instanceID = object.GetInstanceID();
    CancelMatching([&](const Callback& entry) { return entry.objectInstanceID == instanceID; });
}

bool DelayedCallManager::HasDelayedCall(PPtr<Object> object, DelayedCallFunction callback,
                                        DelayedCallMatchFunction match, void* matchData) const
{
    const int instanceID = object.GetInstanceID();
    for (const Callback& entry : m_CallObjects)
    {
        if (entry.objectInstanceID == instanceID && entry.call == callback &&
            (match == nullptr || match(entry.userData, matchData)))
            return true;
    }
    return false;
}

void DelayedCallManager::ClearAll()
{
    CancelMatching([](const Callback&) { return true; });
    m_NextIterator = m_CallObjects.end();
}

DelayedCallManager& GetDelayedCallManager()
{
    return *static_cast<DelayedCallManager*>(GetManagerFromContext(ManagerContext::kDelayedCallManager));
}

void CallDelayed(DelayedCallFunction callback, PPtr<Object> object, float delay, void* userData, float repeatRate,
                 DelayedCallCleanupFunction cleanup, int mode)
{
    GetDelayedCallManager().CallDelayed(callback, object, delay, userData, repeatRate, cleanup, mode);
}
