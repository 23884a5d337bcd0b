#pragma once

// The GL view: a view backed by a GL drawable layer, which the shell's
// surface takes its colour storage from. Touches go to the touch processing.

#include "Platform/UI/GLDrawableLayer.h"
#include "Platform/UI/View.h"

class EAGLView : public View
{
public:
    // Multiple touch and exclusive touch on.
    explicit EAGLView(Rect frame);

    GLDrawableLayer& GetLayer() { return m_Layer; }

    void touchesBegan(const TouchEvent& event) override;
    void touchesMoved(const TouchEvent& event) override;
    void touchesEnded(const TouchEvent& event) override;
    void touchesCancelled(const TouchEvent& event) override;

private:
    GLDrawableLayer m_Layer;
};
