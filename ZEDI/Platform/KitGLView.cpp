#include "ZEDI/Platform/KitGLView.h"

void KitGLView::addRenderMethod(const char* name, std::function<void()> method)
{
    for (NamedMethod& entry : methods_) {
        if (entry.name == name) {
            entry.method = std::move(method);
            return;
        }
    }
    methods_.push_back({name, std::move(method)});
}

bool KitGLView::respondsToRenderMethod(const char* name) const
{
    return find(name) != nullptr;
}

void KitGLView::performRenderMethod(const std::string& name) const
{
    if (const NamedMethod* entry = find(name)) {
        entry->method();
    }
}

const KitGLView::NamedMethod* KitGLView::find(const std::string& name) const
{
    for (const NamedMethod& entry : methods_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}
