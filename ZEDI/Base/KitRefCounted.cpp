#include "ZEDI/Base/KitRefCounted.h"

#include "ZEDI/Platform/KitPlatform.h"

namespace {

class CountLock {
public:
    explicit CountLock(KitMutexHandle* mutex) : mutex_(mutex) { KitMutexLock(mutex_); }
    ~CountLock() { KitMutexUnlock(mutex_); }
    CountLock(const CountLock&) = delete;
    CountLock& operator=(const CountLock&) = delete;

private:
    KitMutexHandle* mutex_;
};

}  // namespace

KitRefCounted::KitRefCounted() : mutex_(KitMutexCreate()) {}

KitRefCounted::~KitRefCounted()
{
    KitMutexDestroy(mutex_);
}

uint32_t KitRefCounted::Release()
{
    CountLock lock(mutex_);
    if (delegate_ != nullptr) {
        return delegate_->Release();
    }
    return --count_;
}

uint32_t KitRefCounted::AddRef()
{
    CountLock lock(mutex_);
    if (delegate_ != nullptr) {
        return delegate_->AddRef();
    }
    return ++count_;
}

uint32_t KitRefCounted::GetRefCount()
{
    CountLock lock(mutex_);
    return delegate_ != nullptr ? delegate_->GetRefCount() : count_;
}

KitRefCounted* KitRefCounted::GetOwner()
{
    CountLock lock(mutex_);
    return delegate_ != nullptr ? delegate_ : this;
}

int KitRefCounted::OnLastRelease()
{
    return 0;
}

void KitRefCounted::SetDelegate(KitRefCounted* delegate)
{
    CountLock lock(mutex_);
    delegate_ = delegate;
    count_ = kDelegatedMarker;
}

void KitReleaseObject(KitRefCounted* object)
{
    if (object == nullptr || object->Release() != 0 || object->OnLastRelease() != 0) {
        return;
    }
    delete object->GetOwner();
}
