#include "Tools/ContentBuilder/AudioObjectBuilders.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/ContentBuilder/ObjectBuilders.h"

namespace
{
// The clip's type from its file's extension: the engine's own table, and the
// files it has no extension for (AIFF, GameCube ADPCM in its usual ".dsp").
int ImportedAudioType(const std::string& extension)
{
    if (extension == "aif" || extension == "aiff" || extension == "aifc")
        return AudioKit::kSoundTypeAiff;
    if (extension == "dsp")
        return AudioKit::kSoundTypeGcAdpcm;
    return GetAudioTypeFromExtension(extension);
}

bool BuildAudioManager(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    AudioManager& manager = static_cast<AudioManager&>(object);
    return ApplyFloat(description, "volume", manager, &AudioManager::SetProjectVolume, error) &&
           ApplyFloat(description, "rolloffScale", manager, &AudioManager::SetRolloffScale, error) &&
           ApplyFloat(description, "dopplerFactor", manager, &AudioManager::SetDopplerFactor, error) &&
           ApplyFloat(description, "speedOfSound", manager, &AudioManager::SetSpeedOfSound, error) &&
           ApplyInt(description, "speakerMode", manager, &AudioManager::SetStoredSpeakerMode, error) &&
           ApplyInt(description, "dspBufferSize", manager, &AudioManager::SetDSPBufferSize, error);
}

bool BuildAudioClip(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    AudioClip& clip = static_cast<AudioClip&>(object);
    std::string path;
    int64_t loadKind = AudioClip::kDecompressOnLoad;
    bool is3D = clip.Is3D();
    bool useHardware = clip.GetUseHardware();
    bool resourceFile = false;
    if (!ReadOptionalString(description, "file", path, error) ||
        !ReadOptionalInt(description, "loadKind", loadKind, error) || !ReadOptionalBool(description, "3D", is3D, error) ||
        !ReadOptionalBool(description, "useHardware", useHardware, error) ||
        !ReadOptionalBool(description, "resourceFile", resourceFile, error))
        return false;
    if (loadKind < AudioClip::kDecompressOnLoad || loadKind > AudioClip::kStreamFromFile)
    {
        error = "\"loadKind\" must be 0, 1 or 2";
        return false;
    }
    if (resourceFile && loadKind != AudioClip::kStreamFromFile)
    {
        error = "only a clip of \"loadKind\" 2 keeps its data in the resource file";
        return false;
    }
    clip.Set3D(is3D);
    clip.SetUseHardware(useHardware);
    if (path.empty())
        return true;
    const int type = ImportedAudioType(ToLower(PathExtension(path)));
    if (type == 0)
    {
        error = "\"file\" must name a .wav, .aif, .aiff, .aifc, .ogg, .mp2, .mp3, .dsp, .it, .xm, .s3m or .mod file, not '" +
                path + "'";
        return false;
    }
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
    {
        error = "cannot read '" + path + "'";
        return false;
    }
    clip.SetAudioData(std::vector<uint8_t>(bytes.begin(), bytes.end()), type, int(loadKind));
    return true;
}

// A clip streamed from its file: the byte vector it wrote last (a count, the bytes, padding to four)
// becomes the size and offset of its bytes in the file's streamed image.
bool WriteStreamedClipData(const nlohmann::json& description, Object& object, std::vector<uint8_t>& objectBytes,
                           std::vector<uint8_t>& image, std::string& error)
{
    if (!description.value("resourceFile", false))
        return true;
    const dynamic_array<uint8_t>& data = static_cast<AudioClip&>(object).GetAudioData();
    const size_t written = 4 + ((data.size() + 3) & ~size_t(3));
    if (objectBytes.size() < written)
    {
        error = "the clip's data is not where a clip writes it";
        return false;
    }
    objectBytes.resize(objectBytes.size() - written);
    for (uint32_t value : {uint32_t(data.size()), uint32_t(image.size())})
        for (int byte = 0; byte < 4; ++byte)
            objectBytes.push_back(uint8_t(value >> (8 * byte)));
    image.insert(image.end(), data.begin(), data.end());
    return true;
}

bool BuildAudioSource(const nlohmann::json& description, Object& object, ContentBuildContext& context,
                      std::string& error)
{
    AudioSource& source = static_cast<AudioSource&>(object);
    PPtr<AudioClip> clip;
    if (!ReadReference(description, "clip", context, clip, error))
        return false;
    source.SetAudioClip(clip);
    return ApplyBool(description, "playOnAwake", source, &AudioSource::SetPlayOnAwake, error) &&
           ApplyBool(description, "loop", source, &AudioSource::SetLoop, error) &&
           ApplyBool(description, "mute", source, &AudioSource::SetMute, error) &&
           ApplyBool(description, "bypassEffects", source, &AudioSource::SetBypassEffects, error) &&
           ApplyFloat(description, "volume", source, &AudioSource::SetVolume, error) &&
           ApplyFloat(description, "pitch", source, &AudioSource::SetPitch, error) &&
           ApplyFloat(description, "pan", source, &AudioSource::SetPan, error) &&
           ApplyFloat(description, "minDistance", source, &AudioSource::SetMinDistance, error) &&
           ApplyFloat(description, "maxDistance", source, &AudioSource::SetMaxDistance, error) &&
           ApplyFloat(description, "dopplerLevel", source, &AudioSource::SetDopplerLevel, error) &&
           ApplyInt(description, "priority", source, &AudioSource::SetPriority, error) &&
           ApplyInt(description, "rolloffMode", source, &AudioSource::SetRolloffMode, error);
}
bool BuildAudioLowPassFilter(const nlohmann::json& description, Object& object, ContentBuildContext&,
                             std::string& error)
{
    auto& filter = static_cast<AudioLowPassFilter&>(object);
    return ApplyFloat(description, "cutoffFrequency", filter, &AudioLowPassFilter::SetCutoffFrequency, error) &&
           ApplyFloat(description, "lowpassResonanceQ", filter, &AudioLowPassFilter::SetResonanceQ, error);
}

bool BuildAudioHighPassFilter(const nlohmann::json& description, Object& object, ContentBuildContext&,
                              std::string& error)
{
    auto& filter = static_cast<AudioHighPassFilter&>(object);
    return ApplyFloat(description, "cutoffFrequency", filter, &AudioHighPassFilter::SetCutoffFrequency, error) &&
           ApplyFloat(description, "highpassResonanceQ", filter, &AudioHighPassFilter::SetResonanceQ, error);
}

bool BuildAudioEchoFilter(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    auto& filter = static_cast<AudioEchoFilter&>(object);
    return ApplyFloat(description, "delay", filter, &AudioEchoFilter::SetDelay, error) &&
           ApplyFloat(description, "decayRatio", filter, &AudioEchoFilter::SetDecayRatio, error) &&
           ApplyFloat(description, "dryMix", filter, &AudioEchoFilter::SetDryMix, error) &&
           ApplyFloat(description, "wetMix", filter, &AudioEchoFilter::SetWetMix, error);
}

bool BuildAudioDistortionFilter(const nlohmann::json& description, Object& object, ContentBuildContext&,
                                std::string& error)
{
    return ApplyFloat(description, "distortionLevel", static_cast<AudioDistortionFilter&>(object),
                      &AudioDistortionFilter::SetDistortionLevel, error);
}

// Sets each field of a filter kept by kit parameter index whose key the description has.
template<class Filter>
bool ApplyFields(const nlohmann::json& description, const char* const (&keys)[Filter::kFieldCount], Filter& filter,
                 std::string& error)
{
    for (int field = 0; field < Filter::kFieldCount; ++field)
    {
        float value = filter.Get(typename Filter::Field(field));
        if (!ReadOptionalFloat(description, keys[field], value, error))
            return false;
        filter.Set(typename Filter::Field(field), value);
    }
    return true;
}

bool BuildAudioChorusFilter(const nlohmann::json& description, Object& object, ContentBuildContext&,
                            std::string& error)
{
    static constexpr const char* kKeys[AudioChorusFilter::kFieldCount] = {
        "dryMix", "wetMix1", "wetMix2", "wetMix3", "delay", "rate", "depth", "feedback"};
    return ApplyFields(description, kKeys, static_cast<AudioChorusFilter&>(object), error);
}

bool BuildAudioReverbFilter(const nlohmann::json& description, Object& object, ContentBuildContext&,
                            std::string& error)
{
    static constexpr const char* kKeys[AudioReverbFilter::kFieldCount] = {
        "dryLevel",        "room",          "roomHF",    "decayTime", "decayHFRatio", "reflectionsLevel", "reflectionsDelay",
        "reverbLevel",     "reverbDelay",   "diffusion", "density",   "hfReference",  "roomLF",           "lfReference"};
    auto& filter = static_cast<AudioReverbFilter&>(object);
    return ApplyFields(description, kKeys, filter, error) &&
           ApplyFloat(description, "roomRolloff", filter, &AudioReverbFilter::SetRoomRolloff, error) &&
           ApplyInt(description, "reverbPreset", filter, &AudioReverbFilter::SetReverbPreset, error);
}

// Sets each zone field whose key the description has; the preset's values replace the levels when the zone loads.
bool BuildAudioReverbZone(const nlohmann::json& description, Object& object, ContentBuildContext&, std::string& error)
{
    using Settings = AudioReverbZone::Settings;
    static constexpr std::pair<const char*, float Settings::*> kFloats[] = {
        {"minDistance", &Settings::minDistance},   {"maxDistance", &Settings::maxDistance},
        {"decayTime", &Settings::decayTime},       {"decayHFRatio", &Settings::decayHFRatio},
        {"reflectionsDelay", &Settings::reflectionsDelay}, {"reverbDelay", &Settings::reverbDelay},
        {"hfReference", &Settings::hfReference},   {"lfReference", &Settings::lfReference},
        {"roomRolloffFactor", &Settings::roomRolloffFactor}, {"diffusion", &Settings::diffusion},
        {"density", &Settings::density}};
    static constexpr std::pair<const char*, int Settings::*> kInts[] = {
        {"reverbPreset", &Settings::reverbPreset}, {"room", &Settings::room},     {"roomHF", &Settings::roomHF},
        {"roomLF", &Settings::roomLF},             {"reflections", &Settings::reflections}, {"reverb", &Settings::reverb}};
    Settings settings = static_cast<AudioReverbZone&>(object).GetSettings();
    for (const auto& [key, field] : kFloats)
        if (!ReadOptionalFloat(description, key, settings.*field, error))
            return false;
    for (const auto& [key, field] : kInts)
    {
        int64_t value = settings.*field;
        if (!ReadOptionalInt(description, key, value, error))
            return false;
        settings.*field = int(value);
    }
    static_cast<AudioReverbZone&>(object).ChangeSettings([&settings](Settings& zone) { zone = settings; });
    return true;
}

} // namespace

void RegisterAudioObjectBuilders()
{
    RegisterObjectBuilder(AudioManager::kClassID, &BuildAudioManager);
    RegisterObjectBuilder(AudioClip::kClassID, &BuildAudioClip);
    RegisterStreamedDataWriter(AudioClip::kClassID, &WriteStreamedClipData);
    RegisterObjectBuilder(AudioSource::kClassID, &BuildAudioSource);
    RegisterObjectBuilder(AudioLowPassFilter::kClassID, &BuildAudioLowPassFilter);
    RegisterObjectBuilder(AudioHighPassFilter::kClassID, &BuildAudioHighPassFilter);
    RegisterObjectBuilder(AudioEchoFilter::kClassID, &BuildAudioEchoFilter);
    RegisterObjectBuilder(AudioDistortionFilter::kClassID, &BuildAudioDistortionFilter);
    RegisterObjectBuilder(AudioChorusFilter::kClassID, &BuildAudioChorusFilter);
    RegisterObjectBuilder(AudioReverbFilter::kClassID, &BuildAudioReverbFilter);
    RegisterObjectBuilder(AudioReverbZone::kClassID, &BuildAudioReverbZone);
}
