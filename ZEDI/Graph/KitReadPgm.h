#pragma once
// The library's PGM reader: grey images of the P5 (raw) and P2 (decimal)
// layouts with a maximum value of 255.

#include "ZEDI/Kernels/KitImageBuffer.h"

class KitNamedValue;

// 1 and the image replaced (its old owned block freed) on success; 0 and the
// image unchanged on any failure.
int KitReadPgm(const KitNamedValue& name, KitImage8* image);
