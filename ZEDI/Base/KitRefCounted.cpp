#include "ZEDI/Base/KitRefCounted.h"

#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitScopedMutex.h"

KitRefCounted::KitRefCounted() : mutex_(KitMutexCreate()) {}

KitRefCounted::~KitRefCounted()
{
    KitMutexDestroy(mutex_);
}

uint32_t KitRefCounted::Release()
{
    KitScopedMutex lock(mutex_);
    if (delegate_ != nullptr) {
        return delegate_->Release();
    }
    return --count_;
}

uint32_t KitRefCounted::AddRef()
{
    KitScopedMutex lock(mutex_);
    if (delegate_ != nullptr) {
        return delegate_->AddRef();
    }
    return ++count_;
}

uint32_t KitRefCounted::GetRefCount()
{
    KitScopedMutex lock(mutex_);
    return delegate_ != nullptr ? delegate_->GetRefCount() : count_;
}

KitRefCounted* KitRefCounted::GetOwner()
{
    KitScopedMutex lock(mutex_);
    return delegate_ != nullptr ? delegate_ : this;
}

int KitRefCounted::OnLastRelease()
{
    return 0;
}

void KitRefCounted::SetDelegate(KitRefCounted* delegate)
{
    KitScopedMutex lock(mutex_);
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
