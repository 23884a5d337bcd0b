#include "ZEDI/Base/KitStream.h"

void KitRelease(KitStream* stream)
{
    delete stream;
}
