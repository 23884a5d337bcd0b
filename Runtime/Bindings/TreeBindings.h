#pragma once

// Native bodies of the internal calls of the managed Tree class. A tree holds
// no data here: both calls only require a live tree component.

#include <mono/metadata/object.h>

MonoObject* Tree_Get_Data(MonoObject* self);
void Tree_Set_Data(MonoObject* self, MonoObject* data);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_TREE_CALLS(X) \
    X("ZorvoEngine.Tree::get_data", Tree_Get_Data) \
    X("ZorvoEngine.Tree::set_data", Tree_Set_Data)
