#include "Runtime/Camera/RenderLayers/RegisterOverlayClasses.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"

void RegisterOverlayClasses()
{
    RegisterClass_GUIElement();
    RegisterClass_GUILayer();
    RegisterClass_GUITexture();
    RegisterClass_GUIText();
    RegisterClass_Flare();
    RegisterClass_LensFlare();
    RegisterClass_FlareLayer();
    RegisterClass_Halo();
    RegisterClass_HaloLayer();
    RegisterClass_HaloManager();
}
