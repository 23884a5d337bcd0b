#include "Platform/Foundation/NotificationCenter.h"

#include <vector>

NotificationCenter& NotificationCenter::Default()
{
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::AddObserver(const std::string& name, Observer observer)
{
    const std::lock_guard lock(m_Mutex);
    const ObserverId id = m_NextObserver++;
    m_Observers.emplace(id, Registration{name, std::move(observer)});
    return id;
}

void NotificationCenter::RemoveObserver(ObserverId observer)
{
    const std::lock_guard lock(m_Mutex);
    m_Observers.erase(observer);
}

void NotificationCenter::Post(const std::string& name, const void* object) const
{
    // Observers run unlocked so they may add or remove observers themselves.
    std::vector<Observer> matching;
    {
        const std::lock_guard lock(m_Mutex);
        for (const auto& [id, registration] : m_Observers)
            if (registration.name == name)
                matching.push_back(registration.observer);
    }
    for (const Observer& observer : matching)
        observer(name, object);
}
