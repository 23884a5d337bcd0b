#pragma once

// In-process notifications by name: observers are called at once, on the
// posting thread, in the order they were added.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class NotificationCenter
{
public:
    using ObserverId = uint64_t;
    // The name posted and the object it was posted with (may be null).
    using Observer = std::function<void(const std::string& name, const void* object)>;

    static NotificationCenter& Default();

    ObserverId AddObserver(const std::string& name, Observer observer);
    void RemoveObserver(ObserverId observer);
    void Post(const std::string& name, const void* object) const;

private:
    struct Registration
    {
        std::string name;
        Observer observer;
    };

    mutable std::mutex m_Mutex;
    std::map<ObserverId, Registration> m_Observers;
    ObserverId m_NextObserver = 1;
};
