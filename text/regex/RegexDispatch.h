#pragma once
// Late-bound calls by member name, the owner of a variant, and the conversion between code page
// 936 texts and BSTRs.
#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "text/Text.h"
#include "win/Scoped.h"

class Variant {
 public:
  Variant() { VariantInit(&v); }
  ~Variant() { VariantClear(&v); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT v;
};

// Member numbers already asked for, so that a run over thousands of matches does not look up the
// same few names again and again. An object's answer is kept for that object. With sharing by
// kind, objects of one implementation (the same table of entry points) also share their answers:
// sound for objects whose members are fixed by their kind, such as the regular expression engines
// and the collections and matches they make, not for objects that may grow members of their own.
// Holds references to the objects it knows until Forget.
class MemberIds {
 public:
  MemberIds() = default;
  MemberIds(const MemberIds&) = delete;
  MemberIds& operator=(const MemberIds&) = delete;
  // DISPID_UNKNOWN when the object has no member of that name.
  DISPID Find(IDispatch* object, const wchar_t* name);
  void Forget() { known_.clear(); }
  void ShareByKind(bool share) {
    Forget();
    shareByKind_ = share;
  }
  bool SharesByKind() const { return shareByKind_; }

 private:
  struct Known {
    const wchar_t* name;  // the caller's literal; names are compared by content
    ComRef<IDispatch> object;
    const void* kind;
    DISPID id;
  };
  bool shareByKind_ = false;
  std::vector<Known> known_;
};

// A BSTR from a code page 936 text (up to its first zero byte); null when allocation fails.
BSTR TextToBstr(const Text& text);
Text BstrToText(const wchar_t* units, UINT length);

// Calls member `name` of `object`; args in call order. Failure (unknown member, failed call)
// gives false and leaves `result` empty.
// With `ids`, member numbers are taken from and kept in it.
bool DispatchGet(IDispatch* object, const wchar_t* name, Variant& result, VARIANT* args = nullptr,
                 UINT count = 0, MemberIds* ids = nullptr);
bool DispatchPut(IDispatch* object, const wchar_t* name, VARIANT& value, MemberIds* ids = nullptr);
bool DispatchCall(IDispatch* object, const wchar_t* name, VARIANT* args, UINT count, Variant& result,
                  MemberIds* ids = nullptr);

// Conversions of what a call returned. Numbers go through a double and are truncated toward zero.
int VariantToInt(const VARIANT& value);
bool VariantToBool(const VARIANT& value);
Text VariantToText(const VARIANT& value);
ComRef<IDispatch> VariantToDispatch(const VARIANT& value);
// The same, taking over the variant's own reference; the variant is left empty.
ComRef<IDispatch> TakeDispatch(Variant& value);
