#include "Platform/Foundation/Bundle.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

namespace
{
struct MainBundle
{
    std::mutex mutex;
    std::string path = ".";
    std::optional<PropertyListValue> info;
};

MainBundle& GetMainBundle()
{
    static MainBundle bundle;
    return bundle;
}
} // namespace

bool InitializeMainBundle(const std::string& folder)
{
    if (folder.empty())
        return true;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        std::fprintf(stderr, "bundle folder %s does not exist\n", folder.c_str());
        return false;
    }
    // Content paths are resolved against the data folder, so a relative bundle folder would be taken twice.
    SetMainBundlePath(std::filesystem::absolute(folder, error).string());
    return true;
}

void SetMainBundlePath(const std::string& folder)
{
    MainBundle& bundle = GetMainBundle();
    const std::lock_guard lock(bundle.mutex);
    bundle.path = folder;
    bundle.info.reset();
}

std::string GetMainBundlePath()
{
    MainBundle& bundle = GetMainBundle();
    const std::lock_guard lock(bundle.mutex);
    return bundle.path;
}

std::string GetBundleDataPath()
{
    return (std::filesystem::path(GetMainBundlePath()) / "Data").string();
}

std::string GetBundleResourcePath(const std::string& name, const std::string& extension)
{
    const std::string fileName = extension.empty() ? name : name + "." + extension;
    const std::filesystem::path relative(fileName);
    if (fileName.empty() || relative.has_parent_path() || relative.filename() == ".." || relative.filename() == ".")
        return std::string();
    const std::filesystem::path full = std::filesystem::path(GetMainBundlePath()) / relative;
    std::error_code error;
    return std::filesystem::is_regular_file(full, error) ? full.string() : std::string();
}

const PropertyListValue& GetInfoDictionary()
{
    MainBundle& bundle = GetMainBundle();
    const std::lock_guard lock(bundle.mutex);
    if (!bundle.info)
    {
        PropertyListValue info;
        const std::string path = (std::filesystem::path(bundle.path) / "Info.plist").string();
        std::error_code error;
        if (std::filesystem::exists(path, error) && ReadPropertyListFile(path, info) && info.IsDictionary())
            bundle.info = std::move(info);
        else
            bundle.info = PropertyListValue(PropertyListValue::Dictionary());
    }
    return *bundle.info;
}

std::string GetInfoString(const std::string& key)
{
    const PropertyListValue* value = GetInfoDictionary().Find(key);
    return value ? value->AsString() : std::string();
}

std::vector<std::string> GetInfoStringArray(const std::string& key)
{
    std::vector<std::string> strings;
    if (const PropertyListValue* value = GetInfoDictionary().Find(key))
        for (const PropertyListValue& item : value->AsArray())
            if (item.IsString())
                strings.push_back(item.AsString());
    return strings;
}
