#pragma once

// Content-builder descriptions of the audio settings, clips, sources,
// listeners and built-in filters (every key optional; the class's reset
// values otherwise):
//   AudioManager:  "volume", "rolloffScale", "dopplerFactor", "speedOfSound":
//                  numbers; "speakerMode", "dspBufferSize": ints
//   AudioClip:     "file": a WAV, Ogg Vorbis or MP3 file whose bytes the clip
//                  stores, its type from the extension; "loadKind": 0 decoded
//                  when loaded, 1 kept compressed; "3D": bool
//   AudioSource:   "clip": reference; "playOnAwake", "loop", "mute",
//                  "bypassEffects": bool; "volume", "pitch", "pan",
//                  "minDistance", "maxDistance", "dopplerLevel": numbers;
//                  "priority", "rolloffMode": ints
//   AudioListener: no keys of its own
//   AudioLowPassFilter:    "cutoffFrequency", "lowpassResonanceQ": numbers
//   AudioHighPassFilter:   "cutoffFrequency", "highpassResonanceQ": numbers
//   AudioEchoFilter:       "delay" (ms), "decayRatio", "dryMix", "wetMix": numbers
//   AudioDistortionFilter: "distortionLevel": number
//   AudioChorusFilter:     "dryMix", "wetMix1", "wetMix2", "wetMix3", "delay",
//                          "rate", "depth", "feedback": numbers
void RegisterAudioObjectBuilders();
