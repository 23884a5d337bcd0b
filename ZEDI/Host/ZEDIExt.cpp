#include "ZEDI/Host/ZEDIExt.h"

#include "ZEDI/Platform/KitDebugLog.h"
#include "ZEDI/Platform/KitGLView.h"

#include <vector>

namespace {

// The windows of this host's application layer: its key window.
std::vector<Window*> ApplicationWindows()
{
    std::vector<Window*> windows;
    if (Window* key = Window::GetKeyWindow()) {
        windows.push_back(key);
    }
    return windows;
}

}  // namespace

ZEDIExt::ZEDIExt() : renderScheduler_([this] { renderFrame(); }) {}

void ZEDIExt::renderFrame()
{
    if (appView_ != nullptr) {
        appView_->performRenderMethod(renderFrameSelector_);
    }
}

void ZEDIExt::releaseAppView()
{
    appView_ = nullptr;
}

bool ZEDIExt::getAppGLSurface()
{
    if (appView_ != nullptr) {
        return true;
    }
    for (Window* window : ApplicationWindows()) {
        if (KitGLView* view = findGLSurfaceInViewHierarchy(window)) {
            appView_ = view;
            return true;
        }
        KitPlatformDebugLog("Could not find a UIView with CAEAGLLayer layer class that responds to selector %s",
                            renderFrameSelectorName_.c_str());
    }
    return false;
}

KitGLView* ZEDIExt::findGLSurfaceInViewHierarchy(View* view)
{
    if (viewCanBeRendered(view)) {
        return static_cast<KitGLView*>(view);
    }
    for (View* subview : view->GetSubviews()) {
        if (KitGLView* found = findGLSurfaceInViewHierarchy(subview)) {
            return found;
        }
    }
    return nullptr;
}

bool ZEDIExt::viewCanBeRendered(View* view)
{
    const auto* glView = dynamic_cast<const KitGLView*>(view);
    if (glView == nullptr) {
        return false;
    }
    KitPlatformDebugLog("UIView has CAEAGLLayer class");
    if (glView->respondsToRenderMethod(renderFrameSelectorName_.c_str())) {
        KitPlatformDebugLog("UIView responds to selector %s", renderFrameSelectorName_.c_str());
        renderFrameSelector_ = renderFrameSelectorName_;
        return true;
    }
    KitPlatformDebugLog("UIView does not respond to selector %s", renderFrameSelectorName_.c_str());
    return false;
}
