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
    DestroyAll(fiducials_);
    DestroyAll(unfilteredFiducials_);
    DestroyAll(spare_);
}

void FiducialDetector::ClearLists()
{
    for (FiducialList* list : {&fiducials_, &unfilteredFiducials_}) {
        for (Fiducial* fiducial : *list) {
            if (!spare_.Append(fiducial)) {
                delete fiducial;
            }
        }
        list->Clear();
    }
}

Fiducial* FiducialDetector::TakeFiducial()
{
    if (spare_.Count() == 0) {
        return new Fiducial();
    }
    Fiducial* fiducial = spare_[spare_.Count() - 1];
    spare_.RemoveAt(spare_.Count() - 1);
    return fiducial;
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
