#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/Bundles/AssetBundleUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// A bundle's script entries checked against the scripts of the running scripting manager.
class AssetBundleScriptCheck : public ScriptingTest::ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ScriptComponentFixture::SetUp();
        m_Script = ScriptFor("Counter");
        ASSERT_NE(m_Script, nullptr);
    }

    // An entry naming the test script, with the hash given.
    AssetBundleScriptInfo EntryFor(uint32_t hash) const
    {
        AssetBundleScriptInfo info;
        info.className = m_Script->GetScriptClassName();
        info.nameSpace = m_Script->GetNameSpace();
        info.assemblyName = m_Script->GetAssemblyName();
        info.hash = hash;
        return info;
    }

    std::string MismatchWarning(uint32_t loading) const
    {
        return FormatString("AssetBundle loading failed because the %s script serialization hash does not match. Supported: %08x, loading: %08x\n",
                            m_Script->GetScriptFullClassName().c_str(), m_Script->GetPropertiesHash(), loading);
    }

    static std::vector<RecordedLog> Warnings(const LogRecorder& log)
    {
        std::vector<RecordedLog> warnings;
        for (const RecordedLog& entry : log.Containing("script serialization hash"))
        {
            if ((entry.mode & kLogFlagWarning) != 0)
                warnings.push_back(entry);
        }
        return warnings;
    }

    MonoScript* m_Script = nullptr;
};

TEST_F(AssetBundleScriptCheck, ScriptEntriesAreJudgedByTheLoadedScriptsHash)
{
    const uint32_t supported = m_Script->GetPropertiesHash();
    struct Case
    {
        const char* what;
        std::vector<AssetBundleScriptInfo> entries;
        bool compatible;
        std::vector<uint32_t> warnedHashes;
    };
    AssetBundleScriptInfo otherClass = EntryFor(supported + 1);
    otherClass.className = "NoSuchScriptClass";
    AssetBundleScriptInfo otherAssembly = EntryFor(supported + 1);
    otherAssembly.assemblyName = "Other.dll";
    AssetBundleScriptInfo otherNamespace = EntryFor(supported + 1);
    otherNamespace.nameSpace = "Elsewhere";
    const std::vector<Case> cases = {
        {"no entries", {}, true, {}},
        {"same hash", {EntryFor(supported)}, true, {}},
        {"different hash", {EntryFor(supported + 1)}, false, {supported + 1}},
        {"script not loaded", {otherClass, otherAssembly, otherNamespace}, true, {}},
        {"every entry examined", {EntryFor(supported + 7), EntryFor(supported), EntryFor(0xdeadbeefu)}, false,
         {supported + 7, 0xdeadbeefu}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        AssetBundle bundle(kMemBaseObject);
        bundle.m_ScriptCompatibility = test.entries;
        LogRecorder log;
        EXPECT_EQ(CheckScriptCompatibility(bundle), test.compatible);
        const std::vector<RecordedLog> warnings = Warnings(log);
        ASSERT_EQ(warnings.size(), test.warnedHashes.size());
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_EQ(warnings[i].message, MismatchWarning(test.warnedHashes[i]));
    }
}
} // namespace
