#include "Runtime/Filters/Pipeline.h"

#include "Runtime/Serialize/TransferFunctions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Pipeline, "Runtime/Filters/Pipeline")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Pipeline)

Pipeline::~Pipeline() = default;
