#include "ZEDI/Markers/FiducialDetector.h"

#include <initializer_list>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(FiducialDetector, Feature)

namespace {

void DestroyAll(FiducialList& list)
{
    for (Fiducial* fiducial : list) {
        delete fiducial;
    }
    list.Clear();
}

}  // namespace

FiducialDetector::~FiducialDetector()
{
    ClearLists();
}

void FiducialDetector::ClearLists()
{
    DestroyAll(fiducials_);
    DestroyAll(unfilteredFiducials_);
}

bool FiducialDetector::RemoveFiducial(Fiducial* fiducial)
{
    for (FiducialList* list : {&fiducials_, &unfilteredFiducials_}) {
        if (list->Remove(fiducial)) {
            delete fiducial;
            return true;
        }
    }
    return false;
}

}  // namespace ZEDI::Kit
