#pragma once

// The classes drawn over a camera's picture: the GUI elements and their
// layer, flares and halos with their layers, registered as one set by the
// player and by the tests that draw overlays.
void RegisterOverlayClasses();
