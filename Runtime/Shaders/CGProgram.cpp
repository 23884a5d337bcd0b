#include "Runtime/Shaders/CGProgram.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(CGProgram, "Runtime/Shaders/CGProgram")
