// Feeds arbitrary bytes through the occlusion data reader; data it accepts
// is queried from the centre of every cell with the gates taken from the
// input, and every answer must name objects of the data in ascending order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/Occlusion/OcclusionQuery.h"

namespace
{
void CheckList(const Occlusion::IndexList& list, int objectCount)
{
    for (int i = 0; i < list.size; ++i)
        if (list.indices[i] < 0 || list.indices[i] >= objectCount || (i > 0 && list.indices[i] <= list.indices[i - 1]))
            std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<Occlusion::OcclusionData> occlusion = Occlusion::OcclusionData::Load(data, size);
    if (occlusion == nullptr)
        return 0;
    if (occlusion->GetSerializedBytes().size() != size)
        std::abort();

    std::vector<uint32_t> states(occlusion->GetPortalStateBufferSize() / 4);
    for (size_t word = 0; word < states.size(); ++word)
        states[word] = data[word % size] * 0x01010101u;
    Occlusion::OcclusionQuery query(*occlusion);
    query.AttachPortalStates(states.data());

    std::vector<int> storage(occlusion->GetObjectCount());
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    const int cells = occlusion->GetCellCount() < 16 ? occlusion->GetCellCount() : 16;
    for (int cell = -1; cell < cells; ++cell)
    {
        const Vector3f position = cell < 0 ? Vector3f::zero : occlusion->GetCell(cell).bounds.GetCenter();
        Matrix4x4f view;
        view.SetTranslate(-position);
        const Occlusion::CullingCamera camera = Occlusion::MakeCullingCamera(projection * view, position, nullptr, 0);
        Occlusion::IndexList list = Occlusion::MakeIndexList(storage.data(), static_cast<int>(storage.size()));
        query.QueryPortalVisibility(0, list, camera);
        CheckList(list, occlusion->GetObjectCount());
    }
    return 0;
}
