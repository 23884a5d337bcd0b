#include "Runtime/Bindings/ProceduralMaterialBindings.h"

#include "Runtime/Graphics/ProceduralMaterial.h"

void ProceduralMaterial_StopRebuilds()
{
    ProceduralMaterial::StopRebuilds();
}
