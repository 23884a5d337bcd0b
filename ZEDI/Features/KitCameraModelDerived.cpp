#include "ZEDI/Features/KitCameraModelDerived.h"

void KitCameraModelUpdateDerived(KitCameraModel* model)
{
    model->inverseFx = model->fx != 0.0f ? 1.0f / model->fx : 0.0f;
    model->inverseFy = model->fy != 0.0f ? 1.0f / model->fy : 0.0f;
}
