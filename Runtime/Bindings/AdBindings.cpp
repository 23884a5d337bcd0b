#include "Runtime/Bindings/AdBindings.h"

#include <vector>

#include <mono/metadata/appdomain.h>

#include "PlatformDependent/iPhonePlayer/iAD.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
template<class Record>
Record*& RecordOf(MonoObject* self)
{
    return *reinterpret_cast<Record**>(&reinterpret_cast<ScriptingNativeRecordHolder*>(self)->nativePointer);
}

iPhoneADBanner* Banner(MonoObject* self)
{
    return self != nullptr ? RecordOf<iPhoneADBanner>(self) : nullptr;
}

iPhoneADInterstitial* Interstitial(MonoObject* self)
{
    return self != nullptr ? RecordOf<iPhoneADInterstitial>(self) : nullptr;
}

template<class Record>
void DestroyRecord(MonoObject* self)
{
    if (self == nullptr)
        return;
    Record*& record = RecordOf<Record>(self);
    delete record;
    record = nullptr;
}

void SetField(MonoObject* object, MonoClass* klass, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
        mono_field_set_value(object, field, value);
}

// A new managed ADError from the record; null without one.
MonoObject* ToScriptingError(const AdErrorRecord* error)
{
    MonoClass* klass = error != nullptr ? GetMonoManager().GetScriptingClass("ADError") : nullptr;
    if (klass == nullptr)
        return nullptr;
    MonoObject* managed = mono_object_new(mono_domain_get(), klass);
    int code = error->code;
    SetField(managed, klass, "m_Code", &code);
    SetField(managed, klass, "m_Description", StdStringToScripting(error->description));
    SetField(managed, klass, "m_Reason", StdStringToScripting(error->reason));
    return managed;
}
} // namespace

void ADBannerView_InitWrapper(MonoObject* self)
{
    DestroyRecord<iPhoneADBanner>(self);
    if (self != nullptr)
        RecordOf<iPhoneADBanner>(self) = new iPhoneADBanner();
}

void ADBannerView_Destroy(MonoObject* self)
{
    DestroyRecord<iPhoneADBanner>(self);
}

void ADBannerView_Show(MonoObject* self)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->Show();
}

void ADBannerView_Hide(MonoObject* self)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->Hide();
}

MonoArray* ADBannerView_Get_RequiredSizeIdentifiers(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    const std::vector<int> identifiers = banner != nullptr ? banner->GetRequiredSizeIdentifiers() : std::vector<int>();
    MonoClass* klass = GetMonoManager().GetScriptingClass("ADSizeIdentifier");
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = mono_array_new(mono_domain_get(), klass, identifiers.size());
    for (size_t i = 0; i < identifiers.size(); ++i)
        mono_array_set(array, int32_t, i, identifiers[i]);
    return array;
}

void ADBannerView_Set_RequiredSizeIdentifiers(MonoObject* self, MonoArray* identifiers)
{
    iPhoneADBanner* banner = Banner(self);
    if (banner == nullptr)
        return;
    std::vector<int> values;
    const int count = identifiers != nullptr ? GetScriptingArrayLength(identifiers) : 0;
    for (int i = 0; i < count; ++i)
        values.push_back(mono_array_get(identifiers, int32_t, i));
    banner->SetRequiredSizeIdentifiers(values);
}

int ADBannerView_Get_CurrentSizeIdentifier(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return banner != nullptr ? banner->GetCurrentSizeIdentifier() : kADSizeNone;
}

void ADBannerView_Set_CurrentSizeIdentifier(MonoObject* self, int identifier)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->SetCurrentSizeIdentifier(identifier);
}

MonoBoolean ADBannerView_Get_AutoSize(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return banner != nullptr && banner->GetAutoSize();
}

void ADBannerView_Set_AutoSize(MonoObject* self, MonoBoolean autoSize)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->SetAutoSize(autoSize != 0);
}

void ADBannerView_INTERNAL_get_position(MonoObject* self, Vector2f* position)
{
    iPhoneADBanner* banner = Banner(self);
    *position = banner != nullptr ? banner->GetPosition() : Vector2f(0.0f, 0.0f);
}

void ADBannerView_INTERNAL_set_position(MonoObject* self, const Vector2f* position)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->SetPosition(*position);
}

int ADBannerView_Get_AutoPosition(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return banner != nullptr ? banner->GetAutoPosition() : kADPositionManual;
}

void ADBannerView_Set_AutoPosition(MonoObject* self, int position)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->SetAutoPosition(position);
}

Vector2f ADBannerView_GetSizeFromSizeIdentifier(int identifier)
{
    return iPhoneADBanner::GetSizeFromSizeIdentifier(identifier);
}

MonoBoolean ADBannerView_Get_Visible(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return banner != nullptr && banner->IsVisible();
}

MonoBoolean ADBannerView_Get_Loaded(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return banner != nullptr && banner->IsLoaded();
}

MonoBoolean ADBannerView_Get_ActionInProgress(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return banner != nullptr && banner->IsActionInProgress();
}

void ADBannerView_CancelAction(MonoObject* self)
{
    if (iPhoneADBanner* banner = Banner(self))
        banner->CancelAction();
}

MonoObject* ADBannerView_Get_Error(MonoObject* self)
{
    iPhoneADBanner* banner = Banner(self);
    return ToScriptingError(banner != nullptr ? banner->GetError() : nullptr);
}

void ADInterstitialAd_InitWrapper(MonoObject* self)
{
    DestroyRecord<iPhoneADInterstitial>(self);
    if (self != nullptr)
        RecordOf<iPhoneADInterstitial>(self) = new iPhoneADInterstitial();
}

void ADInterstitialAd_Destroy(MonoObject* self)
{
    DestroyRecord<iPhoneADInterstitial>(self);
}

MonoBoolean ADInterstitialAd_Get_Loaded(MonoObject* self)
{
    iPhoneADInterstitial* ad = Interstitial(self);
    return ad != nullptr && ad->IsLoaded();
}

MonoBoolean ADInterstitialAd_Get_ActionInProgress(MonoObject* self)
{
    iPhoneADInterstitial* ad = Interstitial(self);
    return ad != nullptr && ad->IsActionInProgress();
}

MonoBoolean ADInterstitialAd_Get_Visible(MonoObject* self)
{
    iPhoneADInterstitial* ad = Interstitial(self);
    return ad != nullptr && ad->IsVisible();
}

void ADInterstitialAd_CancelAction(MonoObject* self)
{
    if (iPhoneADInterstitial* ad = Interstitial(self))
        ad->CancelAction();
}

MonoBoolean ADInterstitialAd_Present(MonoObject* self)
{
    iPhoneADInterstitial* ad = Interstitial(self);
    return ad != nullptr && ad->Present();
}

MonoObject* ADInterstitialAd_Get_Error(MonoObject* self)
{
    iPhoneADInterstitial* ad = Interstitial(self);
    return ToScriptingError(ad != nullptr ? ad->GetError() : nullptr);
}
