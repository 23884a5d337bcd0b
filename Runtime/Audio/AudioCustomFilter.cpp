#include "Runtime/Audio/AudioCustomFilter.h"

#include <algorithm>
#include <vector>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
AudioCustomFilter::Lookup g_Lookup = nullptr;
AudioCustomFilter::ScriptCall g_ScriptCall = nullptr;
// Every live filter, on the main thread, so closing the kit reaches filters on objects without a source.
std::vector<AudioCustomFilter*> g_Filters;
} // namespace

void AudioCustomFilter::SetScriptHooks(Lookup lookup, ScriptCall call)
{
    g_Lookup = lookup;
    g_ScriptCall = call;
}

AudioCustomFilter* AudioCustomFilter::Find(Zorvo::Component& component, bool create)
{
    return g_Lookup != nullptr ? g_Lookup(component, create) : nullptr;
}

AudioCustomFilter::AudioCustomFilter(Behaviour& behaviour) : m_Behaviour(behaviour)
{
    g_Filters.push_back(this);
    GetOrCreateDSP();
}

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseDSP();
    g_Filters.erase(std::find(g_Filters.begin(), g_Filters.end(), this));
}

void AudioCustomFilter::ReleaseAllDSPs()
{
    for (AudioCustomFilter* filter : g_Filters)
        filter->ReleaseDSP();
}

AudioKit::DSP* AudioCustomFilter::GetOrCreateDSP()
{
    if (m_DSP != nullptr)
        return m_DSP;
    const AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetSystem() : nullptr;
    if (system == nullptr)
        return nullptr;
    AudioKit::DSPDescription description;
    description.read = &AudioCustomFilter::ReadCallback;
    description.userData = this;
    const AudioKit::Result created = system->createDSP(&description, &m_DSP);
    if (created != AudioKit::kOk)
    {
        ErrorString(AudioKit::ResultText(created));
        m_DSP = nullptr;
        return nullptr;
    }
    m_System = system;
    // A unit made again after the kit restarted follows its component at once.
    m_DSP->setBypass(!m_Behaviour.GetEnabled());
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    if (m_PlayingSource != nullptr)
        m_PlayingSource->Stop();
    m_System->lockDSP();
    const AudioKit::Result released = m_DSP->release();
    m_DSP = nullptr;
    m_System->unlockDSP();
    if (released != AudioKit::kOk)
        ErrorString(AudioKit::ResultText(released));
}

void AudioCustomFilter::SetBypass(bool bypass)
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(bypass);
}

AudioKit::Result AudioCustomFilter::ReadCallback(AudioKit::DSPState* state, float* input, float* output,
                                                 uint32_t frames, int32_t inChannels, int32_t)
{
    // The mixer holds its lock here, and the component bypasses or releases the unit under it. The block
    // passes unchanged when the script cannot run.
    auto* filter = static_cast<AudioCustomFilter*>(state->userData);
    const uint32_t count = frames * uint32_t(inChannels);
    std::copy(input, input + count, output);
    if (g_ScriptCall != nullptr)
        g_ScriptCall(filter->m_Behaviour, output, count, inChannels);
    return AudioKit::kOk;
}
