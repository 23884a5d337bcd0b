// The exports of the data sets, their image targets and virtual buttons, and
// the image tracker. Data sets come in as handles, which are taken only when
// the image tracker made them and has not destroyed them.

#include "ZEDI/Api/DataSetImpl.h"
#include "ZEDI/Api/ImageTrackerFront.h"
#include "ZEDI/Api/PluginExports.h"
#include "ZEDI/Api/PluginRecords.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Include/ImageTarget.h"
#include "ZEDI/Include/TrackerManager.h"

#include <cstring>

namespace
{
ZEDI::ImageTrackerFront* ImageTrackerOrNull()
{
    return static_cast<ZEDI::ImageTrackerFront*>(ZEDI::TrackerManager::getInstance().getTracker(ZEDI::kTrackerImage));
}

// The data set behind a handle; null, with the message, for none.
ZEDI::DataSet* DataSetOrLog(void* handle, const char* message)
{
    const ZEDI::ImageTrackerFront* tracker = ImageTrackerOrNull();
    ZEDI::DataSet* dataSet = tracker != nullptr ? tracker->findDataSet(handle) : nullptr;
    if (dataSet == nullptr)
        PluginLog("%s", message);
    return dataSet;
}

constexpr const char* kNoDataSet = "Error: Data set does not exist";
constexpr const char* kNoDataSetPeriod = "Error: Data set does not exist.";
constexpr const char* kNoImageTarget = "Error: Image Target could not be found.";

bool SameName(const char* name, const char* wanted)
{
    return name != nullptr && wanted != nullptr && std::strcmp(name, wanted) == 0;
}

// The first image target of that name in index order; the last when last is set.
ZEDI::ImageTarget* FindImageTarget(ZEDI::DataSet& dataSet, const char* name, bool last = false)
{
    ZEDI::ImageTarget* found = nullptr;
    for (int32_t i = 0; i < dataSet.getNumTrackables(); ++i)
    {
        ZEDI::Trackable* trackable = dataSet.getTrackable(i);
        if (trackable->getType() == ZEDI::kTrackableImageTarget && SameName(trackable->getName(), name))
        {
            found = static_cast<ZEDI::ImageTarget*>(trackable);
            if (!last)
                break;
        }
    }
    return found;
}

// The named image target of the data set behind the handle; null, with the
// messages (notFound may be null), for none.
ZEDI::ImageTarget* ImageTargetOrLog(void* handle, const char* targetName, const char* notFound, bool last = false)
{
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSet);
    if (dataSet == nullptr)
        return nullptr;
    ZEDI::ImageTarget* target = FindImageTarget(*dataSet, targetName, last);
    if (target == nullptr && notFound != nullptr)
        PluginLog("%s", notFound);
    return target;
}

// The button of that name on the first image target of that name that has one.
ZEDI::VirtualButton* FindButton(ZEDI::DataSet& dataSet, const char* targetName, const char* buttonName)
{
    for (int32_t i = 0; i < dataSet.getNumTrackables(); ++i)
    {
        ZEDI::Trackable* trackable = dataSet.getTrackable(i);
        if (trackable->getType() != ZEDI::kTrackableImageTarget || !SameName(trackable->getName(), targetName))
            continue;
        ZEDI::VirtualButton* button = static_cast<ZEDI::ImageTarget*>(trackable)->getVirtualButton(buttonName);
        if (button != nullptr)
            return button;
    }
    return nullptr;
}

// Copies the name with its NUL only when both fit.
int32_t CopyName(const char* name, char* buffer, int32_t capacity)
{
    const size_t length = std::strlen(name);
    if (buffer == nullptr || capacity <= 0 || length + 1 > size_t(capacity))
        return 0;
    std::memcpy(buffer, name, length + 1);
    return 1;
}

ZEDI::Rectangle RectangleOf(const void* area)
{
    const auto* record = static_cast<const ZEDI::RectangleData*>(area);
    return ZEDI::Rectangle(record->leftTopX, record->leftTopY, record->rightBottomX, record->rightBottomY);
}

// The operation on the named button; 0 without a data set or button.
template <typename Operation>
int32_t OnButton(void* handle, const char* targetName, const char* buttonName, Operation operation)
{
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSet);
    if (dataSet == nullptr)
        return 0;
    ZEDI::VirtualButton* button = FindButton(*dataSet, targetName, buttonName);
    return button != nullptr && operation(*button) ? 1 : 0;
}
}

int32_t dataSetExists(const char* path, int32_t storageType)
{
    PluginTrace(__func__);
    return ZEDI::DataSet::exists(path, storageType) ? 1 : 0;
}

int32_t dataSetLoad(const char* path, int32_t storageType, void* handle)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSetPeriod);
    return dataSet != nullptr && dataSet->load(path, storageType) ? 1 : 0;
}

int32_t dataSetGetNumTrackables(void* handle)
{
    PluginTrace(__func__);
    const ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSetPeriod);
    return dataSet != nullptr ? dataSet->getNumTrackables() : -1;
}

int32_t dataSetGetNumTrackableType(int32_t type, void* handle)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSetPeriod);
    if (dataSet == nullptr)
        return -1;
    int32_t count = 0;
    for (int32_t i = 0; i < dataSet->getNumTrackables(); ++i)
        count += dataSet->getTrackable(i)->getType() == type ? 1 : 0;
    return count;
}

int32_t dataSetGetTrackablesOfType(int32_t type, void* records, int32_t capacity, void* handle)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSetPeriod);
    if (dataSet == nullptr)
        return 0;
    if (type != ZEDI::kTrackableImageTarget && type != ZEDI::kTrackableMultiTarget)
    {
        PluginLog("Error: Unsupported type");
        return 0;
    }
    int32_t written = 0;
    for (int32_t i = 0; i < dataSet->getNumTrackables() && records != nullptr && written < capacity; ++i)
    {
        const ZEDI::Trackable* trackable = dataSet->getTrackable(i);
        if (trackable->getType() != type)
            continue;
        if (type == ZEDI::kTrackableImageTarget)
        {
            const ZEDI::Vec2F size = static_cast<const ZEDI::ImageTarget*>(trackable)->getSize();
            static_cast<ZEDI::ImageTargetData*>(records)[written] = {trackable->getId(), {size.data[0], size.data[1]}};
        }
        else
        {
            static_cast<ZEDI::MultiTargetData*>(records)[written] = {trackable->getId()};
        }
        ++written;
    }
    return 1;
}

int32_t dataSetGetTrackableName(void* handle, int32_t trackableId, char* name, int32_t capacity)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSetPeriod);
    if (dataSet == nullptr)
        return 0;
    for (int32_t i = 0; i < dataSet->getNumTrackables(); ++i)
    {
        const ZEDI::Trackable* trackable = dataSet->getTrackable(i);
        if (trackable->getId() == trackableId)
            return CopyName(trackable->getName(), name, capacity);
    }
    return 0;
}

int32_t trackableGetId(const char* name, void* handle)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSet);
    if (dataSet == nullptr)
        return -1;
    int32_t id = -1;
    for (int32_t i = 0; i < dataSet->getNumTrackables(); ++i)
    {
        const ZEDI::Trackable* trackable = dataSet->getTrackable(i);
        if (SameName(trackable->getName(), name))
            id = trackable->getId();
    }
    return id;
}

int32_t imageTargetSetSize(void* handle, const char* targetName, const float* size)
{
    PluginTrace(__func__);
    ZEDI::ImageTarget* target = ImageTargetOrLog(handle, targetName, "Image Target not found when trying to set size.");
    return target != nullptr && size != nullptr && target->setSize(ZEDI::Vec2F{{size[0], size[1]}}) ? 1 : 0;
}

int32_t imageTargetCreateVirtualButton(void* handle, const char* targetName, const char* buttonName, const void* area)
{
    PluginTrace(__func__);
    ZEDI::ImageTarget* target =
        ImageTargetOrLog(handle, targetName, "Image Target not found when trying to create Virtual Button.");
    if (target == nullptr || area == nullptr)
        return 0;
    if (target->createVirtualButton(buttonName, RectangleOf(area)) == nullptr)
    {
        PluginLog("Virtual Button could not be created.");
        return 0;
    }
    PluginLog("Virtual Button successfully created.");
    return 1;
}

int32_t imageTargetDestroyVirtualButton(void* handle, const char* targetName, const char* buttonName)
{
    PluginTrace(__func__);
    ZEDI::ImageTarget* target = ImageTargetOrLog(handle, targetName, nullptr);
    ZEDI::VirtualButton* button = target != nullptr ? target->getVirtualButton(buttonName) : nullptr;
    return button != nullptr && target->destroyVirtualButton(button) ? 1 : 0;
}

int32_t imageTargetGetNumVirtualButtons(void* handle, const char* targetName)
{
    PluginTrace(__func__);
    const ZEDI::ImageTarget* target =
        ImageTargetOrLog(handle, targetName, "Image Target not found when trying to get number of Virtual Buttons.");
    return target != nullptr ? target->getNumVirtualButtons() : 0;
}

int32_t imageTargetGetVirtualButtons(void* buttons, void* areas, int32_t capacity, void* handle, const char* targetName)
{
    PluginTrace(__func__);
    const ZEDI::ImageTarget* target = ImageTargetOrLog(handle, targetName, kNoImageTarget, true);
    if (target == nullptr || buttons == nullptr || areas == nullptr)
        return 0;
    int32_t written = 0;
    for (int32_t i = 0; i < target->getNumVirtualButtons() && written < capacity; ++i)
    {
        const ZEDI::VirtualButton* button = target->getVirtualButton(i);
        if (button == nullptr)
        {
            PluginLog("Virtual Button could not be read.");
            continue;
        }
        const auto& area = static_cast<const ZEDI::Rectangle&>(button->getArea());
        static_cast<ZEDI::VirtualButtonData*>(buttons)[written].id = button->getId();
        static_cast<ZEDI::RectangleData*>(areas)[written] = {area.getLeftTopX(), area.getLeftTopY(),
                                                             area.getRightBottomX(), area.getRightBottomY()};
        ++written;
    }
    return 1;
}

int32_t imageTargetGetVirtualButtonName(void* handle, const char* targetName, int32_t index, char* name,
                                        int32_t capacity)
{
    PluginTrace(__func__);
    const ZEDI::ImageTarget* target = ImageTargetOrLog(handle, targetName, kNoImageTarget);
    if (target == nullptr)
        return 0;
    if (index >= target->getNumVirtualButtons())
    {
        PluginLog("Error: Invalid virtual button index.");
        return 0;
    }
    const ZEDI::VirtualButton* button = target->getVirtualButton(index);
    if (button == nullptr)
    {
        PluginLog("Error: Virtual Button could not be read.");
        return 0;
    }
    return CopyName(button->getName(), name, capacity);
}

int32_t virtualButtonGetId(void* handle, const char* targetName, const char* buttonName)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSet);
    const ZEDI::VirtualButton* button = dataSet != nullptr ? FindButton(*dataSet, targetName, buttonName) : nullptr;
    return button != nullptr ? button->getId() : -1;
}

int32_t virtualButtonSetEnabled(void* handle, const char* targetName, const char* buttonName, int32_t enabled)
{
    PluginTrace(__func__);
    return OnButton(handle, targetName, buttonName,
                        [enabled](ZEDI::VirtualButton& button) { return button.setEnabled(enabled == 1); });
}

int32_t virtualButtonIsEnabled(void* handle, const char* targetName, const char* buttonName)
{
    PluginTrace(__func__);
    return OnButton(handle, targetName, buttonName, [](ZEDI::VirtualButton& button) { return button.isEnabled(); });
}

int32_t virtualButtonSetSensitivity(void* handle, const char* targetName, const char* buttonName, int32_t sensitivity)
{
    PluginTrace(__func__);
    return OnButton(handle, targetName, buttonName,
                        [sensitivity](ZEDI::VirtualButton& button) { return button.setSensitivity(sensitivity); });
}

int32_t virtualButtonSetAreaRectangle(void* handle, const char* targetName, const char* buttonName, const void* area)
{
    PluginTrace(__func__);
    return OnButton(handle, targetName, buttonName, [area](ZEDI::VirtualButton& button) {
        return area != nullptr && button.setArea(RectangleOf(area));
    });
}

int32_t dataSetGetNumVirtualButtons(void* handle)
{
    PluginTrace(__func__);
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSet);
    if (dataSet == nullptr)
        return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < dataSet->getNumTrackables(); ++i)
    {
        const ZEDI::Trackable* trackable = dataSet->getTrackable(i);
        if (trackable->getType() == ZEDI::kTrackableImageTarget)
            count += static_cast<const ZEDI::ImageTarget*>(trackable)->getNumVirtualButtons();
    }
    return count;
}

int32_t imageTrackerStart()
{
    PluginTrace(__func__);
    ZEDI::ImageTracker* tracker = ImageTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Image Tracker does not exist.");
        return 0;
    }
    return tracker->start() ? 1 : 0;
}

void imageTrackerStop()
{
    PluginTrace(__func__);
    ZEDI::ImageTracker* tracker = ImageTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Image Tracker could not be stopped.");
        return;
    }
    tracker->stop();
}

void* imageTrackerCreateDataSet()
{
    PluginTrace(__func__);
    ZEDI::ImageTracker* tracker = ImageTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("Error: Image Tracker not ready. Could not create data set.");
        return nullptr;
    }
    ZEDI::DataSet* dataSet = tracker->createDataSet();
    if (dataSet == nullptr)
    {
        PluginLog("Error: Data set could not be created.");
        return nullptr;
    }
    PluginLog("Successfully created data set.");
    return dataSet;
}

namespace
{
// The image tracker's operation on the data set; 0 without a tracker or data set.
template <typename Operation>
int32_t OnDataSet(void* handle, const char* noTracker, Operation operation)
{
    ZEDI::ImageTrackerFront* tracker = ImageTrackerOrNull();
    if (tracker == nullptr)
    {
        PluginLog("%s", noTracker);
        return 0;
    }
    ZEDI::DataSet* dataSet = DataSetOrLog(handle, kNoDataSet);
    return dataSet != nullptr && operation(*tracker, dataSet) ? 1 : 0;
}
}

int32_t imageTrackerDestroyDataSet(void* handle)
{
    PluginTrace(__func__);
    return OnDataSet(handle, "Error: Image Tracker not ready. Could not destroy data set.",
                     [](ZEDI::ImageTracker& tracker, ZEDI::DataSet* dataSet) { return tracker.destroyDataSet(dataSet); });
}

int32_t imageTrackerActivateDataSet(void* handle)
{
    PluginTrace(__func__);
    return OnDataSet(handle, "Error: Image Tracker not ready. Could not activate data set.",
                     [](ZEDI::ImageTracker& tracker, ZEDI::DataSet* dataSet) { return tracker.activateDataSet(dataSet); });
}

int32_t imageTrackerDeactivateDataSet(void* handle)
{
    PluginTrace(__func__);
    return OnDataSet(handle, "Error: Image Tracker not ready. Could not deactivate data set.",
                     [](ZEDI::ImageTracker& tracker, ZEDI::DataSet* dataSet) {
                         return tracker.deactivateDataSet(dataSet);
                     });
}
