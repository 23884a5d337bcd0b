#include "Tests/Scenarios/ScenarioPaths.h"

namespace ScenarioPaths
{
const char* const player = ZORVO_PLAYER_PATH;
const char* const contentTool = ZORVO_CONTENT_TOOL_PATH;
const char* const webStreamWriter = ZORVO_WEBSTREAM_WRITER_PATH;
const char* const markerRender = ZEDI_MARKER_RENDER_PATH;
const char* const dataSetTool = ZEDI_DATASET_TOOL_PATH;
const char* const track = ZEDI_TRACK_PATH;
const char* const engineAssembly = ZORVO_ENGINE_ASSEMBLY_PATH;
const char* const scenarioAssembly = ZORVO_SCENARIO_ASSEMBLY_PATH;
const char* const demoScript = ZORVO_DEMO_SCRIPT;
const char* const gfxFixtures = ZORVO_GFX_FIXTURES;
const char* const buildFolder = ZORVO_BUILD_FOLDER;
const char* const allocationCounter = ZORVO_ALLOCATION_COUNTER_PATH;
} // namespace ScenarioPaths
