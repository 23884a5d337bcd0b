#pragma once

// A freshly started object core: every class registered and initialised,
// an empty instance-ID map, empty manager context, default tags and layers.

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/BaseClasses/Tags.h"

class ObjectSystemFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        RegisterAllClasses();
        InitializeAllClasses();
        InitializeManagerContext();
        TagManager::RegisterDefaultTagsAndLayers();
    }

    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        SetPersistentObjectProvider(nullptr);
        ResetManagerContextForTests();
        ResetTagsAndLayersForTests();
        ResetObjectSystemForTests();
    }
};
