#include "Runtime/Bundles/AssetBundleScriptLookup.h"

namespace
{
AssetBundleScriptLookup* g_AssetBundleScriptLookup = nullptr;
}

void SetAssetBundleScriptLookup(AssetBundleScriptLookup* lookup)
{
    g_AssetBundleScriptLookup = lookup;
}

AssetBundleScriptLookup* GetAssetBundleScriptLookup()
{
    return g_AssetBundleScriptLookup;
}
