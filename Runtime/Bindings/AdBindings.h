#pragma once

// Native bodies of the ZorvoEngine.ADBannerView and ADInterstitialAd
// internal calls: each managed object holds one native ad record in its
// first field, null after Destroy. On a destroyed object the members answer
// false, zero, empty or null and change nothing.

#include <mono/metadata/object.h>

#include "Runtime/Math/Vector2.h"

void ADBannerView_InitWrapper(MonoObject* self);
void ADBannerView_Destroy(MonoObject* self);
void ADBannerView_Show(MonoObject* self);
void ADBannerView_Hide(MonoObject* self);
MonoArray* ADBannerView_Get_RequiredSizeIdentifiers(MonoObject* self);
void ADBannerView_Set_RequiredSizeIdentifiers(MonoObject* self, MonoArray* identifiers);
int ADBannerView_Get_CurrentSizeIdentifier(MonoObject* self);
void ADBannerView_Set_CurrentSizeIdentifier(MonoObject* self, int identifier);
MonoBoolean ADBannerView_Get_AutoSize(MonoObject* self);
void ADBannerView_Set_AutoSize(MonoObject* self, MonoBoolean autoSize);
void ADBannerView_INTERNAL_get_position(MonoObject* self, Vector2f* position);
void ADBannerView_INTERNAL_set_position(MonoObject* self, const Vector2f* position);
int ADBannerView_Get_AutoPosition(MonoObject* self);
void ADBannerView_Set_AutoPosition(MonoObject* self, int position);
Vector2f ADBannerView_GetSizeFromSizeIdentifier(int identifier);
MonoBoolean ADBannerView_Get_Visible(MonoObject* self);
MonoBoolean ADBannerView_Get_Loaded(MonoObject* self);
MonoBoolean ADBannerView_Get_ActionInProgress(MonoObject* self);
void ADBannerView_CancelAction(MonoObject* self);
MonoObject* ADBannerView_Get_Error(MonoObject* self);

void ADInterstitialAd_InitWrapper(MonoObject* self);
void ADInterstitialAd_Destroy(MonoObject* self);
MonoBoolean ADInterstitialAd_Get_Loaded(MonoObject* self);
MonoBoolean ADInterstitialAd_Get_ActionInProgress(MonoObject* self);
MonoBoolean ADInterstitialAd_Get_Visible(MonoObject* self);
void ADInterstitialAd_CancelAction(MonoObject* self);
MonoBoolean ADInterstitialAd_Present(MonoObject* self);
MonoObject* ADInterstitialAd_Get_Error(MonoObject* self);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_AD_CALLS(X) \
    X("ZorvoEngine.ADBannerView::InitWrapper", ADBannerView_InitWrapper) \
    X("ZorvoEngine.ADBannerView::Destroy", ADBannerView_Destroy) \
    X("ZorvoEngine.ADBannerView::Show", ADBannerView_Show) \
    X("ZorvoEngine.ADBannerView::Hide", ADBannerView_Hide) \
    X("ZorvoEngine.ADBannerView::get_requiredSizeIdentifiers", ADBannerView_Get_RequiredSizeIdentifiers) \
    X("ZorvoEngine.ADBannerView::set_requiredSizeIdentifiers", ADBannerView_Set_RequiredSizeIdentifiers) \
    X("ZorvoEngine.ADBannerView::get_currentSizeIdentifier", ADBannerView_Get_CurrentSizeIdentifier) \
    X("ZorvoEngine.ADBannerView::set_currentSizeIdentifier", ADBannerView_Set_CurrentSizeIdentifier) \
    X("ZorvoEngine.ADBannerView::get_autoSize", ADBannerView_Get_AutoSize) \
    X("ZorvoEngine.ADBannerView::set_autoSize", ADBannerView_Set_AutoSize) \
    X("ZorvoEngine.ADBannerView::INTERNAL_get_position", ADBannerView_INTERNAL_get_position) \
    X("ZorvoEngine.ADBannerView::INTERNAL_set_position", ADBannerView_INTERNAL_set_position) \
    X("ZorvoEngine.ADBannerView::get_autoPosition", ADBannerView_Get_AutoPosition) \
    X("ZorvoEngine.ADBannerView::set_autoPosition", ADBannerView_Set_AutoPosition) \
    X("ZorvoEngine.ADBannerView::GetSizeFromSizeIdentifier", ADBannerView_GetSizeFromSizeIdentifier) \
    X("ZorvoEngine.ADBannerView::get_visible", ADBannerView_Get_Visible) \
    X("ZorvoEngine.ADBannerView::get_loaded", ADBannerView_Get_Loaded) \
    X("ZorvoEngine.ADBannerView::get_actionInProgress", ADBannerView_Get_ActionInProgress) \
    X("ZorvoEngine.ADBannerView::CancelAction", ADBannerView_CancelAction) \
    X("ZorvoEngine.ADBannerView::get_error", ADBannerView_Get_Error) \
    X("ZorvoEngine.ADInterstitialAd::InitWrapper", ADInterstitialAd_InitWrapper) \
    X("ZorvoEngine.ADInterstitialAd::Destroy", ADInterstitialAd_Destroy) \
    X("ZorvoEngine.ADInterstitialAd::get_loaded", ADInterstitialAd_Get_Loaded) \
    X("ZorvoEngine.ADInterstitialAd::get_actionInProgress", ADInterstitialAd_Get_ActionInProgress) \
    X("ZorvoEngine.ADInterstitialAd::get_visible", ADInterstitialAd_Get_Visible) \
    X("ZorvoEngine.ADInterstitialAd::CancelAction", ADInterstitialAd_CancelAction) \
    X("ZorvoEngine.ADInterstitialAd::Present", ADInterstitialAd_Present) \
    X("ZorvoEngine.ADInterstitialAd::get_error", ADInterstitialAd_Get_Error)
