// The conversions between code page 936 texts and BSTRs, and the member numbers RegexObject keeps
// while it reads thousands of matches.
#include <gtest/gtest.h>

#include <string>

#include "text/regex/RegexDispatch.h"
#include "text/regex/RegexObject.h"

namespace {

// An ASCII run before double-byte characters, double-byte characters alone (fewer units than
// bytes), and texts that end at their first zero.
TEST(RegexDispatch, TextsAndBstrsConvertBothWays) {
  struct Case {
    std::string text;
    std::wstring units;
  } cases[] = {
      {"", L""},
      {"src=\"a.jpg\"", L"src=\"a.jpg\""},
      {"ab\xCD\xBC\xC6\xAC.jpg", L"ab\u56FE\u7247.jpg"},
      {"\xCD\xBC", L"\u56FE"},
      {std::string("a\0b", 3), L"a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BSTR b = TextToBstr(c.text);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::wstring(b, SysStringLen(b)), c.units);
    EXPECT_EQ(BstrToText(b, SysStringLen(b)), c.text.c_str());
    SysFreeString(b);
  }
  EXPECT_EQ(BstrToText(L"ab\0c", 4), "ab");
  EXPECT_EQ(BstrToText(L"\u56FE\0c", 3), "\xCD\xBC");
}

// An engine whose objects are all of one kind yet number their members each in its own way, as
// objects that grow members of their own may: every object of a run is asked for itself, so no
// member number learnt from one object is used on another.
class ShiftyObject final : public IDispatch {
 public:
  enum Role { Engine, Matches, Match, Groups };
  ShiftyObject(Role role, int index) : role_(role), index_(index), shift_(next_ += 10) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IDispatch)) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override {
    static const wchar_t* known[] = {L"Execute", L"Count", L"Item", L"SubMatches"};
    for (DISPID k = 0; k < 4; ++k)
      if (lstrcmpiW(names[0], known[k]) == 0) return *id = shift_ + k, S_OK;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    const int index = params->cArgs ? params->rgvarg[0].lVal : 0;
    switch (id - shift_) {
      case 0: return Give(result, new ShiftyObject(Matches, 0));
      case 1: result->vt = VT_I4; result->lVal = 3; return S_OK;
      case 2:
        if (role_ == Matches) return Give(result, new ShiftyObject(Match, index + 1));
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(std::to_wstring(index_).c_str());
        return S_OK;
      case 3: return Give(result, new ShiftyObject(Groups, index_));
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  static HRESULT Give(VARIANT* result, IDispatch* object) {
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
    return S_OK;
  }
  static inline DISPID next_ = 0;
  ULONG refs_ = 1;
  Role role_;
  int index_;
  DISPID shift_;
};

TEST(RegexDispatch, EnginesFromOutsideAreAskedPerObject) {
  RegexObject r;
  ShiftyObject* engine = new ShiftyObject(ShiftyObject::Engine, 0);
  r.SetEngine(engine);
  engine->Release();
  ASSERT_EQ(r.ExecuteAndCount("x"), 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(r.SubMatchText(i, 1), std::to_string(i)) << i;
  EXPECT_EQ(r.GroupCount(), 3);
}

}  // namespace
