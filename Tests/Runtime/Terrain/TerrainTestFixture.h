#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Terrain/TerrainData.h"

// The terrain class joins a scene's classes, which registers and starts them all.
struct TerrainClasses
{
    TerrainClasses() { RegisterClass_TerrainData(); }
};

// Registers the terrain classes and the textures they make, and deletes every object it made.
class TerrainClassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterClass_TerrainData();
        RegisterClass_Texture2D();
        RegisterAllClasses();
        InitializeAllClasses();
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            Object::Delete(*it);
        // The alpha maps the splat layers made, which a level unload would take.
        std::vector<Object*> textures;
        Object::FindObjectsOfType(Texture2D::kClassID, &textures, false);
        for (Object* texture : textures)
            Object::Delete(texture);
        ResetObjectSystemForTests();
    }
    // A terrain data as scripts make it: a flat 33 x 33 grid.
    TerrainData* MakeTerrain()
    {
        auto* terrain = static_cast<TerrainData*>(CreateObjectFromClassID(TerrainData::kClassID, 0, kMemTerrain, CreateLocked));
        m_Objects.push_back(terrain);
        terrain->GetHeightmap().SetResolution(Heightmap::GetAdjustedSize(0));
        return terrain;
    }

    void Keep(Object* object) { m_Objects.push_back(object); }

private:
    std::vector<Object*> m_Objects;
};

inline void PutInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

inline int32_t GetInt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}
