#pragma once
// An application view whose drawable is an OpenGL ES surface, with the render
// methods the AR library may call on it by name from its render thread.

#include "Platform/UI/View.h"

#include <functional>
#include <string>
#include <vector>

class KitGLView : public View {
public:
    explicit KitGLView(Rect frame) : View(frame) {}

    // A later method of the same name replaces the earlier one.
    void addRenderMethod(const char* name, std::function<void()> method);
    bool respondsToRenderMethod(const char* name) const;
    // An unknown name does nothing.
    void performRenderMethod(const std::string& name) const;

private:
    struct NamedMethod {
        std::string name;
        std::function<void()> method;
    };

    const NamedMethod* find(const std::string& name) const;

    std::vector<NamedMethod> methods_;
};
