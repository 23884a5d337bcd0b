#pragma once

// Building blocks of the physics scenarios' levels.

#include <string>

#include <nlohmann/json.hpp>

// A game object and its components, numbered from id: the game object takes
// id and its components the ids after it, in order.
inline nlohmann::json GameObjectWith(int id, const std::string& name, nlohmann::json components)
{
    nlohmann::json ids = nlohmann::json::array();
    for (size_t i = 1; i <= components.size(); ++i)
        ids.push_back(id + static_cast<int>(i));
    nlohmann::json objects = nlohmann::json::array({{{"id", id}, {"class", "GameObject"}, {"name", name}, {"components", ids}}});
    for (size_t i = 0; i < components.size(); ++i)
    {
        nlohmann::json component = components[i];
        component["id"] = id + static_cast<int>(i) + 1;
        component["gameObject"] = id;
        objects.push_back(component);
    }
    return objects;
}
