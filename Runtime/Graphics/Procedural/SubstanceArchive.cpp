#include "Runtime/Graphics/Procedural/SubstanceArchive.h"

#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(SubstanceArchive, "Runtime/Graphics/Procedural/SubstanceArchive.cpp")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SubstanceArchive)
