#include "Runtime/Audio/RegisterAudioClasses.h"

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"

void RegisterAudioClasses()
{
    RegisterClass_AudioManager();
    RegisterClass_AudioClip();
    RegisterClass_AudioBehaviour();
    RegisterClass_AudioListener();
    RegisterClass_AudioSource();
    RegisterClass_AudioFilter();
    RegisterClass_AudioLowPassFilter();
    RegisterClass_AudioHighPassFilter();
    RegisterClass_AudioEchoFilter();
    RegisterClass_AudioDistortionFilter();
    RegisterClass_AudioChorusFilter();
    RegisterClass_AudioReverbFilter();
    RegisterClass_AudioReverbZone();
}
