#include "Runtime/Bindings/ProceduralMaterialBindings.h"

#include "Runtime/Graphics/Procedural/ProceduralMaterial.h"

void ProceduralMaterial_StopRebuilds()
{
    ProceduralMaterial::StopRebuilds();
}
