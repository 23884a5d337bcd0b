#pragma once

// The audio subsystem's classes, registered as one set by the player and by
// the tests that run audio.
void RegisterAudioClasses();
