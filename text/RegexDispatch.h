#pragma once
// Late-bound calls by member name, the owner of a variant, and the conversion between code page
// 936 texts and BSTRs.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>

#include "text/Param.h"
#include "win/Scoped.h"

class Variant {
 public:
  Variant() { VariantInit(&v); }
  ~Variant() { VariantClear(&v); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT v;
};

// A BSTR from a code page 936 text (up to its first zero byte); null when allocation fails.
BSTR TextToBstr(const Text& text);
Text BstrToText(const wchar_t* units, UINT length);

// Calls member `name` of `object`; args in call order. Failure (unknown member, failed call)
// gives false and leaves `result` empty.
bool DispatchGet(IDispatch* object, const wchar_t* name, Variant& result, VARIANT* args = nullptr,
                 UINT count = 0);
bool DispatchPut(IDispatch* object, const wchar_t* name, VARIANT& value);
bool DispatchCall(IDispatch* object, const wchar_t* name, VARIANT* args, UINT count, Variant& result);

// Conversions of what a call returned. Numbers go through a double and are truncated toward zero.
int VariantToInt(const VARIANT& value);
bool VariantToBool(const VARIANT& value);
Text VariantToText(const VARIANT& value);
ComRef<IDispatch> VariantToDispatch(const VARIANT& value);
