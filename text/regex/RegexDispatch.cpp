#include "text/regex/RegexDispatch.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {
constexpr UINT kCodePage = 936;
// Without sharing by kind every match is an object of its own; past this many the answers are
// dropped rather than kept for objects that will not be asked again.
constexpr size_t kMostKnown = 16;

DISPID Ask(IDispatch* object, const wchar_t* name) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return DISPID_UNKNOWN;
  return id;
}

// The table of entry points an interface pointer leads to: one per implementation.
const void* KindOf(IDispatch* object) { return *reinterpret_cast<void* const*>(object); }

bool SameName(const wchar_t* a, const wchar_t* b) { return a == b || std::wcscmp(a, b) == 0; }

bool Invoke(IDispatch* object, const wchar_t* name, WORD flags, VARIANT* args, UINT count,
            VARIANT* result, MemberIds* ids) {
  if (!object) return false;
  DISPID id = ids ? ids->Find(object, name) : Ask(object, name);
  if (id == DISPID_UNKNOWN) return false;
  // Automation wants the arguments last to first.
  VARIANT few[4];
  std::vector<VARIANT> many;
  VARIANT* reversed = few;
  if (count > 4) {
    many.resize(count);
    reversed = many.data();
  }
  for (UINT k = 0; k < count; ++k) reversed[k] = args[count - 1 - k];
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
  params.rgvarg = count ? reversed : nullptr;
  params.cArgs = count;
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  return SUCCEEDED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                                  nullptr, nullptr));
}
}  // namespace

DISPID MemberIds::Find(IDispatch* object, const wchar_t* name) {
  if (!object) return DISPID_UNKNOWN;
  for (const Known& k : known_)
    if (k.object.get() == object && SameName(k.name, name)) return k.id;
  const void* kind = KindOf(object);
  if (shareByKind_) {
    for (const Known& k : known_)
      if (k.kind == kind && SameName(k.name, name)) return k.id;
  }
  DISPID id = Ask(object, name);
  if (id == DISPID_UNKNOWN) return id;
  if (known_.size() >= kMostKnown) known_.clear();
  // The reference keeps the object, and with it the code its kind names, from going away.
  object->AddRef();
  known_.push_back(Known{name, ComRef<IDispatch>(object), kind, id});
  return id;
}

// Code page 936 keeps the ASCII characters as they are, one byte for one unit; the conversions
// take that road without the system's tables when a text holds nothing else. Otherwise one call
// converts into room for the most the text can give (a byte gives at most one unit, a unit at most
// two bytes), so the text is not read a second time just to be measured.
BSTR TextToBstr(const Text& text) {
  const char* bytes = text.c_str();
  const size_t size = std::strlen(bytes);
  if (size == 0) return SysAllocStringLen(L"", 0);
  if (size > static_cast<size_t>(INT_MAX)) return nullptr;
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(size));
  if (!out) return nullptr;
  size_t ascii = 0;
  while (ascii < size && static_cast<unsigned char>(bytes[ascii]) < 0x80) {
    out[ascii] = static_cast<wchar_t>(bytes[ascii]);
    ++ascii;
  }
  if (ascii == size) return out;
  // The ASCII run ends on a whole character, so the rest converts on its own.
  int rest = MultiByteToWideChar(kCodePage, 0, bytes + ascii, static_cast<int>(size - ascii),
                                 out + ascii, static_cast<int>(size - ascii));
  const UINT units = static_cast<UINT>(ascii) + static_cast<UINT>(rest > 0 ? rest : 0);
  if (units < size && !SysReAllocStringLen(&out, out, units)) {
    SysFreeString(out);
    return nullptr;
  }
  return out;
}

Text BstrToText(const wchar_t* units, UINT length) {
  if (!units || length == 0) return Text();
  Text out;
  size_t ascii = 0;
  while (ascii < length && units[ascii] < 0x80) ++ascii;
  if (ascii == length) {
    out.resize(length);
    for (size_t k = 0; k < length; ++k) out[k] = static_cast<char>(units[k]);
  } else {
    int n = static_cast<int>(length);
    out.resize(2 * static_cast<size_t>(length));
    int bytes = WideCharToMultiByte(kCodePage, 0, units, n, out.data(), static_cast<int>(out.size()),
                                    nullptr, nullptr);
    if (bytes <= 0) return Text();
    out.resize(static_cast<size_t>(bytes));
  }
  out.resize(std::strlen(out.c_str()));  // a text ends at its first zero byte
  return out;
}

bool DispatchGet(IDispatch* object, const wchar_t* name, Variant& result, VARIANT* args, UINT count,
                 MemberIds* ids) {
  VariantClear(&result.v);
  bool ok = Invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args, count, &result.v, ids);
  if (!ok) VariantClear(&result.v);
  return ok;
}

bool DispatchPut(IDispatch* object, const wchar_t* name, VARIANT& value, MemberIds* ids) {
  return Invoke(object, name, DISPATCH_PROPERTYPUT, &value, 1, nullptr, ids);
}

bool DispatchCall(IDispatch* object, const wchar_t* name, VARIANT* args, UINT count, Variant& result,
                  MemberIds* ids) {
  VariantClear(&result.v);
  bool ok = Invoke(object, name, DISPATCH_METHOD, args, count, &result.v, ids);
  if (!ok) VariantClear(&result.v);
  return ok;
}

int VariantToInt(const VARIANT& value) {
  VARIANT d;
  VariantInit(&d);
  if (FAILED(VariantChangeType(&d, const_cast<VARIANT*>(&value), 0, VT_R8))) return 0;
  double x = std::trunc(d.dblVal);
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(x);
}

bool VariantToBool(const VARIANT& value) {
  VARIANT b;
  VariantInit(&b);
  if (FAILED(VariantChangeType(&b, const_cast<VARIANT*>(&value), 0, VT_BOOL))) return false;
  return b.boolVal != VARIANT_FALSE;
}

Text VariantToText(const VARIANT& value) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return Text();
  if (value.vt == VT_BSTR) return BstrToText(value.bstrVal, SysStringLen(value.bstrVal));
  Variant s;
  if (FAILED(VariantChangeType(&s.v, const_cast<VARIANT*>(&value), 0, VT_BSTR))) return Text();
  return BstrToText(s.v.bstrVal, SysStringLen(s.v.bstrVal));
}

ComRef<IDispatch> VariantToDispatch(const VARIANT& value) {
  ComRef<IDispatch> out;
  if (value.vt == VT_DISPATCH && value.pdispVal) {
    value.pdispVal->AddRef();
    out = ComRef<IDispatch>(value.pdispVal);
  } else if (value.vt == VT_UNKNOWN && value.punkVal) {
    value.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out.out()));
  }
  return out;
}

ComRef<IDispatch> TakeDispatch(Variant& value) {
  if (value.v.vt == VT_DISPATCH && value.v.pdispVal) {
    ComRef<IDispatch> out(value.v.pdispVal);
    value.v.vt = VT_EMPTY;
    value.v.pdispVal = nullptr;
    return out;
  }
  return VariantToDispatch(value.v);
}
