#pragma once

// Lets an engine object observe another without the observed object knowing
// its observers: a receiver registers a callback for a notification and a
// target; when the target posts the notification, the callback runs.
// Main thread only.

#include <map>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"

class MessageIdentifier;

class NotificationManager : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(NotificationManager, GlobalGameManager, 52, false)
public:
    struct Entry;
    using Callback = void (*)(Object* target, Object* receiver, const Entry& entry);
    struct Entry
    {
        Object* receiver;
        Callback callback;
    };
    // Keyed by the target's instance ID, 0 for no target; equal keys keep registration order.
    using ReceiverTable = std::multimap<int, Entry>;

    // Numbers the notifications in name order and makes one table for each;
    // from then on destroyed components post "OnDestroyedComponent".
    explicit NotificationManager(MemoryLabel label);
    ~NotificationManager() override;

    // target null registers under 0.
    void RegisterReceiver(const MessageIdentifier& notification, Callback callback, Object* receiver, Object* target);
    // Removes every entry of the receiver, whatever its target; true when any was removed.
    bool UnregisterReceiver(const MessageIdentifier& notification, Object* receiver);
    // Calls only the first entry registered for the target.
    void Notify(const MessageIdentifier& notification, Object* target);

private:
    // Null for an identifier that is not a numbered notification.
    ReceiverTable* TableOf(const MessageIdentifier& notification);

    std::vector<ReceiverTable> m_Tables;
};

// Manager-context slot 12.
NotificationManager& GetNotificationManager();
NotificationManager* GetNotificationManagerPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(NotificationManager);
