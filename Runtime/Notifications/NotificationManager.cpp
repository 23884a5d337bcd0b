#include "Runtime/Notifications/NotificationManager.h"

#include <iterator>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Components are destroyed before the global managers load and late in
// shut-down too; with no manager in its slot nothing is posted.
void PostComponentDestroyed(Zorvo::Component& component)
{
    if (NotificationManager* manager = GetNotificationManagerPtr())
        manager->Notify(kOnDestroyedComponent, &component);
}
}

ZORVO_IMPLEMENT_OBJECT_CLASS(NotificationManager, "Runtime/Notifications/NotificationManager")

NotificationManager::NotificationManager(MemoryLabel label) : GlobalGameManager(label)
{
    const MessageIdentifier::SortedMessages notifications = MessageIdentifier::GetSortedMessageIdentifiers(true);
    m_Tables.resize(notifications.size());
    for (MessageIdentifier* identifier : MessageIdentifier::GetRegisteredMessages())
    {
        const auto found = notifications.find(identifier->messageName);
        if (found != notifications.end())
            identifier->messageID = static_cast<int>(std::distance(notifications.begin(), found));
    }
    Zorvo::SetComponentDestroyedFunction(&PostComponentDestroyed);
}

NotificationManager::~NotificationManager()
{
    Zorvo::SetComponentDestroyedFunction(nullptr);
}

NotificationManager::ReceiverTable* NotificationManager::TableOf(const MessageIdentifier& notification)
{
    const int number = notification.messageID;
    if ((notification.options & MessageIdentifier::kUseNotificationManager) == 0 || number < 0 ||
        number >= static_cast<int>(m_Tables.size()))
    {
        ErrorStringMsg("'%s' is not a notification", notification.messageName);
        return nullptr;
    }
    return &m_Tables[static_cast<size_t>(number)];
}

void NotificationManager::RegisterReceiver(const MessageIdentifier& notification, Callback callback, Object* receiver,
                                           Object* target)
{
    if (ReceiverTable* table = TableOf(notification))
        table->emplace(target != nullptr ? target->GetInstanceID() : 0, Entry{receiver, callback});
}

bool NotificationManager::UnregisterReceiver(const MessageIdentifier& notification, Object* receiver)
{
    ReceiverTable* table = TableOf(notification);
    if (table == nullptr)
        return false;
    return std::erase_if(*table, [receiver](const auto& item) { return item.second.receiver == receiver; }) != 0;
}

void NotificationManager::Notify(const MessageIdentifier& notification, Object* target)
{
    ReceiverTable* table = TableOf(notification);
    if (table == nullptr)
        return;
    const auto found = table->find(target != nullptr ? target->GetInstanceID() : 0);
    if (found == table->end())
        return;
    // Copied: the callback may unregister its own entry.
    const Entry entry = found->second;
    entry.callback(target, entry.receiver, entry);
}

NotificationManager& GetNotificationManager()
{
    return *GetNotificationManagerPtr();
}

NotificationManager* GetNotificationManagerPtr()
{
    return static_cast<NotificationManager*>(GetManagerFromContext(ManagerContext::kNotificationManager));
}
