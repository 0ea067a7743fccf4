/*
 * An in-process IDispatch object that answers the member names RegexObject calls on a regex
 * component (IgnoreCase, Multiline, Global, Pattern, Execute, Test and Replace) and does the work
 * with a RegexEngine. DispatchBase supplies reference counting, name lookup in each class's member
 * table, and helpers for arguments and results, and each subclass answers Call. Execute copies the
 * subject into a RunResult held by a shared pointer and returns a MatchList; the MatchItem and
 * SubMatchList objects it hands out hold the same pointer, so they stay valid after the list is
 * released. Every object starts with one reference, which belongs to whoever created it.
 */
#include "text/regex/LocalRegExp.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "text/regex/RegexDispatch.h"
#include "text/regex/RegexEngine.h"

namespace {

// One entry of a member table: GetIDsOfNames matches the name case-insensitively and returns the
// id.
struct Member {
  const wchar_t* name;
  DISPID id;
};

class DispatchBase : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    // The destructor is virtual, so the whole subclass object is destroyed.
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT k = 0; k < count; ++k) {
      ids[k] = DISPID_UNKNOWN;
      size_t n = 0;
      const Member* members = Members(n);
      // Only names[0], the member name, is looked up. Any argument names that follow stay
      // DISPID_UNKNOWN, so asking for them gives DISP_E_UNKNOWNNAME.
      for (size_t m = 0; m < n && k == 0; ++m)
        if (names[k] && lstrcmpiW(names[k], members[m].name) == 0) ids[k] = members[m].id;
      if (ids[k] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    // A call with no parameters still gets a DISPPARAMS with zero arguments, so Call can always
    // read cArgs.
    DISPPARAMS none{};
    if (!params) params = &none;
    // Initialising the result first means any path that sets nothing returns Empty.
    if (result) VariantInit(result);
    return Call(id, flags, *params, result);
  }

 protected:
  virtual ~DispatchBase() = default;
  virtual const Member* Members(size_t& count) const = 0;
  virtual HRESULT Call(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) = 0;

  // Argument `index` in call order, converted to `type`.
  static HRESULT Arg(DISPPARAMS& params, UINT index, VARTYPE type, Variant& out) {
    UINT positional = params.cArgs;
    if (index >= positional) return DISP_E_PARAMNOTFOUND;
    // rgvarg holds the arguments last to first. Example: with cArgs 2, index 0 (the first in call
    // order) reads rgvarg[1].
    VARIANT* arg = &params.rgvarg[positional - 1 - index];
    return VariantChangeType(&out.v, arg, 0, type);
  }

  static HRESULT Return(VARIANT* result, long number) {
    if (result) {
      result->vt = VT_I4;
      result->lVal = number;
    }
    return S_OK;
  }
  static HRESULT ReturnBool(VARIANT* result, bool value) {
    if (result) {
      result->vt = VT_BOOL;
      result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
  }
  static HRESULT ReturnText(VARIANT* result, std::u16string_view units) {
    // A caller that wants no result gets S_OK and nothing is allocated.
    if (!result) return S_OK;
    BSTR s = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(units.data()),
                               static_cast<UINT>(units.size()));
    if (!s) return E_OUTOFMEMORY;
    result->vt = VT_BSTR;
    result->bstrVal = s;
    return S_OK;
  }
  static HRESULT ReturnObject(VARIANT* result, IDispatch* object) {
    // Null here means the nothrow new failed.
    if (!object) return E_OUTOFMEMORY;
    if (!result) {
      // With no result to take it, the one reference is released, which deletes the object.
      object->Release();
      return S_OK;
    }
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    return S_OK;
  }

 private:
  // Starting at 1 lets the creator wrap a new object without an AddRef.
  ULONG refs_ = 1;
};

// Either flag counts as a read, so Item works whether it is read as a property or called as a
// method.
bool IsGet(WORD flags) { return flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD); }

// What one Execute produced, shared by its collection and every match taken from it.
struct RunResult {
  // A UTF-16 copy of the subject; every match index and group bound points into it.
  std::u16string subject;
  std::vector<RegexMatch> matches;
};
using SharedRun = std::shared_ptr<const RunResult>;

// A read-only collection with Item (the default member, by 0-based index) and Count.
class IndexedList : public DispatchBase {
 protected:
  virtual size_t Count() const = 0;
  virtual HRESULT ItemAt(size_t index, VARIANT* result) = 0;

  const Member* Members(size_t& count) const override {
    static const Member members[] = {{L"Item", DISPID_VALUE}, {L"Count", 1}};
    count = 2;
    return members;
  }
  HRESULT Call(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) override {
    // Count is id 1. Item is DISPID_VALUE, so it also serves as the default member.
    if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
    if (id == 1) return Return(result, static_cast<long>(Count()));
    if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    Variant index;
    // Example: with Count 3, index 3 or -1 gives DISP_E_BADINDEX, as does an index that does not
    // convert to a number.
    if (FAILED(Arg(params, 0, VT_I4, index))) return DISP_E_BADINDEX;
    if (index.v.lVal < 0 || static_cast<size_t>(index.v.lVal) >= Count()) return DISP_E_BADINDEX;
    return ItemAt(static_cast<size_t>(index.v.lVal), result);
  }
};

class SubMatchList final : public IndexedList {
 public:
  SubMatchList(SharedRun run, size_t match) : run_(std::move(run)), match_(match) {}

 protected:
  size_t Count() const override { return run_->matches[match_].groups.size(); }
  HRESULT ItemAt(size_t index, VARIANT* result) override {
    auto group = run_->matches[match_].groups[index];
    if (group.first == RegexMatch::npos) return S_OK;  // a group that took no part: Empty
    // The group is a begin and end pair in UTF-16 units; (4, 7) gives the 3 units starting at
    // index 4.
    return ReturnText(result, std::u16string_view(run_->subject).substr(group.first, group.second - group.first));
  }

 private:
  SharedRun run_;
  size_t match_;
};

class MatchItem final : public DispatchBase {
 public:
  MatchItem(SharedRun run, size_t match) : run_(std::move(run)), match_(match) {}

 protected:
  const Member* Members(size_t& count) const override {
    static const Member members[] = {
        {L"Value", DISPID_VALUE}, {L"FirstIndex", 1}, {L"Length", 2}, {L"SubMatches", 3}};
    count = 4;
    return members;
  }
  HRESULT Call(DISPID id, WORD flags, DISPPARAMS&, VARIANT* result) override {
    if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
    const RegexMatch& m = run_->matches[match_];
    switch (id) {
      // Value, FirstIndex and Length are all counted in UTF-16 units of the subject.
      case DISPID_VALUE: return ReturnText(result, std::u16string_view(run_->subject).substr(m.index, m.length));
      case 1: return Return(result, static_cast<long>(m.index));
      case 2: return Return(result, static_cast<long>(m.length));
      case 3: return ReturnObject(result, new (std::nothrow) SubMatchList(run_, match_));
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  SharedRun run_;
  size_t match_;
};

class MatchList final : public IndexedList {
 public:
  explicit MatchList(SharedRun run) : run_(std::move(run)) {}

 protected:
  size_t Count() const override { return run_->matches.size(); }
  HRESULT ItemAt(size_t index, VARIANT* result) override {
    // Each read of Item makes a new MatchItem, so two reads of the same index give different
    // objects that share one run.
    return ReturnObject(result, new (std::nothrow) MatchItem(run_, index));
  }

 private:
  SharedRun run_;
};

// A view of the BSTR without copying it, valid only while that Variant lives. Its length comes
// from SysStringLen, so zero units inside are kept.
std::u16string_view Units(const Variant& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.v.bstrVal), SysStringLen(text.v.bstrVal));
}

class LocalRegExp final : public DispatchBase {
 protected:
  // Put depends on IgnoreCase through Pattern being the first four ids, numbered one after
  // another.
  enum : DISPID { IgnoreCase = 1, Multiline, Global, Pattern, Execute, Test, Replace };
  const Member* Members(size_t& count) const override {
    static const Member members[] = {{L"IgnoreCase", IgnoreCase}, {L"Multiline", Multiline},
                                     {L"Global", Global},         {L"Pattern", Pattern},
                                     {L"Execute", Execute},       {L"Test", Test},
                                     {L"Replace", Replace}};
    count = 7;
    return members;
  }

  HRESULT Call(DISPID id, WORD flags, DISPPARAMS& params, VARIANT* result) override {
    // Any put flag sends the call to Put, even when read flags are set with it.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) return Put(id, params);
    if (!IsGet(flags)) return DISP_E_MEMBERNOTFOUND;
    switch (id) {
      case IgnoreCase: return ReturnBool(result, engine_.ignoreCase);
      case Multiline: return ReturnBool(result, engine_.multiline);
      case Global: return ReturnBool(result, engine_.global);
      case Pattern: return ReturnText(result, engine_.pattern);
      case Execute: {
        Variant subject;
        if (FAILED(Arg(params, 0, VT_BSTR, subject))) return DISP_E_TYPEMISMATCH;
        auto run = std::make_shared<RunResult>();
        // The copy lets the match list outlive the argument variant, which is freed on return.
        run->subject.assign(Units(subject));
        // If the engine fails, the call returns E_FAIL, and RegexObject's Execute then gives an
        // empty reference.
        if (!engine_.Execute(run->subject, run->matches)) return E_FAIL;
        return ReturnObject(result, new (std::nothrow) MatchList(std::move(run)));
      }
      case Test: {
        Variant subject;
        if (FAILED(Arg(params, 0, VT_BSTR, subject))) return DISP_E_TYPEMISMATCH;
        bool ok = false;
        // ok reports whether the engine could run at all, which is a separate thing from found.
        bool found = engine_.Test(Units(subject), &ok);
        if (!ok) return E_FAIL;
        return ReturnBool(result, found);
      }
      case Replace: {
        Variant subject, replacement;
        // Subject comes first in call order and replacement second, the order ReplaceMatches
        // passes them.
        if (FAILED(Arg(params, 0, VT_BSTR, subject)) || FAILED(Arg(params, 1, VT_BSTR, replacement)))
          return DISP_E_TYPEMISMATCH;
        std::u16string out;
        if (!engine_.Replace(Units(subject), Units(replacement), out)) return E_FAIL;
        return ReturnText(result, out);
      }
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  HRESULT Put(DISPID id, DISPPARAMS& params) {
    Variant value;
    VARTYPE type = id == Pattern ? VT_BSTR : VT_BOOL;
    // Example: writing to Execute (id 5) gives DISP_E_MEMBERNOTFOUND.
    if (id < IgnoreCase || id > Pattern) return DISP_E_MEMBERNOTFOUND;
    if (params.cArgs < 1) return DISP_E_PARAMNOTFOUND;
    // rgvarg[0] is the last argument; a property write carries just one, the new value.
    if (FAILED(VariantChangeType(&value.v, &params.rgvarg[0], 0, type))) return DISP_E_TYPEMISMATCH;
    switch (id) {
      case IgnoreCase: engine_.ignoreCase = value.v.boolVal != VARIANT_FALSE; break;
      case Multiline: engine_.multiline = value.v.boolVal != VARIANT_FALSE; break;
      case Global: engine_.global = value.v.boolVal != VARIANT_FALSE; break;
      // After the range check above, only Pattern can reach the default branch.
      default: engine_.pattern.assign(Units(value)); break;
    }
    return S_OK;
  }

  // Holds the pattern and the three switches; each Execute, Test and Replace uses whatever they
  // are at that moment.
  RegexEngine engine_;
};

}  // namespace

// Returns null when allocation fails; otherwise the caller owns the object's single reference.
IDispatch* CreateLocalRegExp() { return new (std::nothrow) LocalRegExp(); }
