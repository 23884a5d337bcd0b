#pragma once

// How engine start-up makes the device screen manager. The platform side that
// defines CreateScreenManager sits above the engine libraries, so the player
// installs it before the engine starts rather than the engine linking it.

using ScreenManagerFactory = void (*)();

// Null uninstalls.
void SetScreenManagerFactory(ScreenManagerFactory factory);
// Calls the installed factory; false when none is installed.
bool CreateInstalledScreenManager();
