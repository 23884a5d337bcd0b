#pragma once

// Content-builder descriptions of the networking objects (every key optional):
//   NetworkManager: "debugLevel": int; "sendRate": number (updates per second);
//                   "prefabs": references to the game objects Network.Instantiate may make
//   NetworkView:    "sceneViewID": int, the view's scene ID; "stateSynchronization":
//                   int (0 off, 1 reliable delta-compressed, 2 unreliable);
//                   "observed": reference to a component
void RegisterNetworkObjectBuilders();
