#pragma once

// A fresh object system with the bundle and resource classes, a temporary
// data folder filled by the content builder, and a persistent manager over it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Runtime/Serialize/PathNamePersistentManager.h"

class BundleTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Test classes to register beside the engine's.
    virtual void RegisterTestClasses() {}

    // Writes the files of a content description into dataFolder.
    void BuildFiles(const std::string& description, const std::string& dataFolder);
    // Started on first use, so files must be built before.
    PersistentManager& Manager();

    std::string m_Root;
    std::string m_DataFolder;

private:
    std::string m_PreviousBaseFolder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};
