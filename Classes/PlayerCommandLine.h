#pragma once

// The player's own command-line options, beside the platform's:
//   --frames N      terminate cleanly after N frames (N >= 1)
//   --capture DIR   write every presented frame to DIR as PNG (DIR is created and
//                   must take new files)
//   --camera SOURCE the AR camera: a folder of PNG, JPEG or PGM pictures played
//                   in name order, or a video4linux device such as /dev/video0;
//                   without it the first video4linux device
//   --gles 1.1|2.0  use that OpenGL ES version only (by default 2.0, else 1.1)
//   --publisher-key FILE
//                   the PEM file of the RSA public key the AR library checks
//                   data sets with; without it no data set loads
//   --window        show the frames in an X11 window too, on the display that
//                   DISPLAY names; without one, a message and headless
//   --frame-work    print where each frame's own work went: a line
//                   "frame work N present MS capture MS update MS render MS",
//                   capture being the part of presenting spent on it; and,
//                   when the AR trackers ran since the frame before, a line
//                   "tracker work N markers STEPS MS MS image-targets STEPS MS MS"
//                   with each tracker's steps off the main thread (one per
//                   camera frame), their total and the worst one
//   --frame-allocations
//                   print every frame's heap allocations on the main thread:
//                   a line "frame allocations N all COUNT BYTES own COUNT
//                   BYTES", own being those of the player's code rather than
//                   of the libraries it calls; only with the tests'
//                   allocation counter preloaded (LD_PRELOAD)
//   --frame-clock   an image-sequence camera gives one picture for each frame
//                   the player begins instead of keeping the wall clock's
//                   pace, and the --location file's times count the frames,
//                   30 to the second (the platform reads it too: the --input
//                   script's times then count the frames as well)
//   --audio-out FILE.wav
//                   write everything the audio mixer produced to a 32-bit
//                   float WAV file; without --window the mixer renders one
//                   block per frame, so the file is the same on every run
//   --microphone FILE.wav
//                   the only microphone: scripts that record hear the WAV
//                   file from its start, under the file's name
//   --game-service URL
//                   the game service GameCenter talks to (http or https);
//                   without it nothing is contacted and the local player
//                   cannot authenticate
//   --location FILE the device's location services are on and fed from the
//                   location file (fixes, headings, errors; see
//                   Platform/UI/InputScript.h); without it they are off

#include "Classes/AppController.h"

// False, with a message on stderr, for a malformed option, an audio-out
// file that cannot be created, a microphone file that does not exist, a capture
// folder that cannot be created or written into, a game service that is no
// http or https URL, a bad location file, a camera source that
// does not exist, or a publisher key file that holds no RSA public key. The
// publisher key is set in the AR library at once.
bool ParsePlayerRunOptions(int argc, const char* const* argv, PlayerRunOptions& options);
