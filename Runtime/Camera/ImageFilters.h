#pragma once

// A camera's image effects: script components whose image callback gets a
// source and a destination render texture. Opaque-stage effects run after
// the opaque objects and the skybox, the others after everything. The
// camera draws into the first temporary when it has effects; the chain then
// ping-pongs between temporaries of the render-texture pool and writes the
// last effect's output to the camera's target. Also the full-screen blits
// behind the scripting API's copies.

#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/dynamic_array.h"

class RenderTexture;
class Texture;
namespace Zorvo
{
class Component;
class Material;
}

using ImageFilterCallback = void (*)(Zorvo::Component& effect, RenderTexture* source, RenderTexture* destination);

struct ImageFilterEntry
{
    Zorvo::Component* effect = nullptr;
    ImageFilterCallback callback = nullptr;
    bool transformsToLDR = false;
    bool opaqueStage = false;
};

class ImageFilters
{
public:
    ImageFilters() = default;
    ImageFilters(const ImageFilters&) = delete;
    ImageFilters& operator=(const ImageFilters&) = delete;

    // In the order of the effects' components on their game object.
    void AddImageFilter(const ImageFilterEntry& entry);
    // Every entry of that effect and callback, from both stages.
    void RemoveImageFilter(const Zorvo::Component& effect, ImageFilterCallback callback);
    bool HasAny() const { return !m_OpaqueStage.empty() || !m_FinalStage.empty(); }
    bool HasOpaqueStage() const { return !m_OpaqueStage.empty(); }
    bool HasFinalStage() const { return !m_FinalStage.empty(); }

    // Before the camera renders: takes the two temporaries when there are
    // effects or force is set.
    void Prepare(bool force, bool hdr);
    // One stage; see the camera's RunImageEffects.
    void DoRender(RenderTexture* destination, bool intermediate, bool opaqueStage, bool direct, bool hdr);
    // Gives both temporaries back to the pool. The final stage does it; the
    // camera does it at the end of a render that skipped that stage, so no
    // temporary is held between renders.
    void ReleaseTemporaries();

    RenderTexture* GetFirstTemporary() const { return m_FirstTemporary; }
    RenderTexture* GetSecondTemporary() const { return m_SecondTemporary; }
    // The render texture the camera's image ends in; null for the screen.
    RenderTexture* GetCurrentTarget() const { return m_CurrentTarget; }

    // A temporary of the current camera's pixel size from the pool.
    static RenderTexture* GetTemporary(bool depth, bool hdr, bool linear);
    // Every pass of the built-in copy material.
    static void Blit(Texture* source, RenderTexture* destination);
    // Pass -1 draws every pass; any other pass outside the shader's passes
    // is reported and nothing is drawn.
    static void BlitMaterial(Texture* source, RenderTexture* destination, Zorvo::Material& material, int pass,
                             bool setActive);
    static void BlitMultiTap(Texture* source, RenderTexture* destination, Zorvo::Material& material,
                             int offsetCount, const Vector2f* offsets);
    // Full-screen quad in the unit square at depth 0.1.
    static void DrawQuad(bool flip, float uMax, float vMax);

private:
    using EntryList = dynamic_array<ImageFilterEntry>;

    // A texture of this stage goes back to the pool; its slot, if any, is cleared.
    void ReleaseStageTexture(RenderTexture* texture);

    EntryList m_OpaqueStage;
    EntryList m_FinalStage;
    RenderTexture* m_FirstTemporary = nullptr;
    RenderTexture* m_SecondTemporary = nullptr;
    RenderTexture* m_CurrentTarget = nullptr;
    // Textures the running stage took beyond the two slots.
    dynamic_array<RenderTexture*> m_StageTextures;
};

// Inside an effect, the chain's destination keeps the depth of the source
// it was drawn from; otherwise a plain activation.
void SetActiveForImageFilter(RenderTexture* texture, int flags);
// Whether an effect's callback is running.
bool IsInsideImageFilter();
