#pragma once
// The rendering extension's state: the render mode, the application's GL view
// with the name of its render method, and the render thread that calls it.

#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/Host/RenderScheduler.h"

#include <atomic>
#include <cstdint>
#include <string>

class KitGLView;
class View;

inline constexpr const char* kKitDefaultRenderMethod = "renderFrameZEDI";

class ZEDIExt {
public:
    ZEDIExt();
    ZEDIExt(const ZEDIExt&) = delete;
    ZEDIExt& operator=(const ZEDIExt&) = delete;

    // Calls the accepted view's render method; runs on the render thread.
    void renderFrame();
    void releaseAppView();
    // Looks for the GL view once and keeps it; false when no window has one.
    bool getAppGLSurface();
    // Depth first, parents before children; null when none is accepted.
    KitGLView* findGLSurfaceInViewHierarchy(View* view);
    bool viewCanBeRendered(View* view);

    const std::string& renderFrameSelectorName() const { return renderFrameSelectorName_; }
    // Used the next time a view is accepted.
    void setRenderFrameSelectorName(const char* name) { renderFrameSelectorName_ = name; }
    KitGLView* appView() const { return appView_; }
    RenderScheduler* renderScheduler() { return &renderScheduler_; }
    uint32_t renderMode() const { return renderMode_; }
    void setRenderMode(uint32_t mode) { renderMode_ = mode; }
    bool synchronous() const { return synchronous_; }
    void setSynchronous(bool synchronous) { synchronous_ = synchronous; }

private:
    // The render method of the accepted view, fixed at its acceptance.
    std::string renderFrameSelector_;
    std::string renderFrameSelectorName_ = kKitDefaultRenderMethod;
    // Views are kept by the application, which keeps this one until mode 0.
    KitGLView* appView_ = nullptr;
    RenderScheduler renderScheduler_;
    std::atomic<uint32_t> renderMode_{kKitRenderModeApplication};
    // Read by render requests from the capture threads.
    std::atomic<bool> synchronous_{false};
};
