#pragma once

// A fresh object system, a temporary data folder, the content builder to
// fill it, and a persistent manager over it.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Tests/Runtime/Serialize/PersistentTestClasses.h"

class LoadingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a bundle from a description into the data folder.
    void BuildBundle(const std::string& description);
    // mainData (tag manager), sharedassets0.assets (two assets, one referring to
    // the other) and level0 (two game objects with transforms, parent and child,
    // and an asset referring into the shared assets).
    void BuildStandardBundle();

    std::string DataPath(const std::string& name) const { return m_DataFolder + "/" + name; }
    std::vector<uint8_t> ReadDataFile(const std::string& name) const;
    void WriteDataFile(const std::string& name, const std::vector<uint8_t>& bytes) const;

    // Started on first use, so bundles must be built before.
    PersistentManager& Manager();
    template<class T>
    T* Load(const std::string& path, int32_t localID)
    {
        return CastObject<T>(DereferenceInstanceID(Manager().GetInstanceIDFromPathAndFileID(path, localID)));
    }

    std::string m_DataFolder;

private:
    std::string m_PreviousBaseFolder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};
