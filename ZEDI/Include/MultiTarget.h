#pragma once
// The public multi targets: image targets of one data set (the parts),
// each placed at an offset (rotation rows, each followed by its translation
// component) from the multi target's origin.

#include "ZEDI/Include/ImageTarget.h"

namespace ZEDI {

class MultiTarget : public Trackable {
public:
    virtual int32_t getNumParts() const = 0;
    // Null outside 0 to count - 1.
    virtual Trackable* getPart(int32_t index) = 0;
    virtual const Trackable* getPart(int32_t index) const = 0;
    // The first part of that name, or null.
    virtual Trackable* getPart(const char* name) = 0;
    virtual const Trackable* getPart(const char* name) const = 0;
    // An image target of the multi target's data set that is no part yet:
    // the new part's index, or -1.
    virtual int32_t addPart(Trackable* trackable) = 0;
    // The part becomes one of its data set's trackables again.
    virtual bool removePart(int32_t index) = 0;
    virtual bool setPartOffset(int32_t index, const Matrix34F& offset) = 0;
    virtual bool getPartOffset(int32_t index, Matrix34F& offset) const = 0;
};

}  // namespace ZEDI
