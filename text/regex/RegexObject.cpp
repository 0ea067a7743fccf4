#include "text/regex/RegexObject.h"

#include <objbase.h>

#include <cstring>
#include <utility>

#include "text/BatchReplace.h"
#include "text/DoubleByte.h"
#include "text/regex/LocalRegExp.h"

namespace {

// The component counts a double-byte character as one; the search needs the byte where the match
// starts, so that the group is never found in the text before it.
int ByteOfCharacter(const Text& text, int character) {
  std::string_view content = ContentOf(text);
  size_t k = 0;
  for (int n = 0; n < character && k < content.size(); ++n) k += CharSizeAt(content, k);
  return static_cast<int>(k);
}

struct BstrArg : Variant {
  explicit BstrArg(const Text& text) {
    v.vt = VT_BSTR;
    v.bstrVal = TextToBstr(text);
  }
};

void PutBool(IDispatch* object, const wchar_t* name, bool value, MemberIds& ids) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  DispatchPut(object, name, v, &ids);  // a failed write leaves the component's default in place
}

int CountOf(IDispatch* collection, MemberIds& ids) {
  Variant count;
  if (!DispatchGet(collection, L"Count", count, nullptr, 0, &ids)) return 0;
  return VariantToInt(count.v);
}

// Entry zeroBased of a collection (matches or groups); false when there is none.
bool ItemValue(IDispatch* collection, int zeroBased, Variant& item, MemberIds& ids) {
  if (!collection || zeroBased < 0) return false;
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_I4;
  index.lVal = zeroBased;
  return DispatchGet(collection, L"Item", item, &index, 1, &ids);
}

ComRef<IDispatch> ItemOf(IDispatch* collection, int zeroBased, MemberIds& ids) {
  Variant item;
  if (!ItemValue(collection, zeroBased, item, ids)) return {};
  return TakeDispatch(item);
}

ComRef<IDispatch> SubMatchesOf(IDispatch* match, MemberIds& ids) {
  Variant list;
  if (!DispatchGet(match, L"SubMatches", list, nullptr, 0, &ids)) return {};
  return TakeDispatch(list);
}

// The collection's enumerator, from its standard member number (the name is hidden); empty when it
// has none, as the in-process engine's collection has not.
ComRef<IEnumVARIANT> EnumeratorOf(IDispatch* collection) {
  ComRef<IEnumVARIANT> items;
  if (!collection) return items;
  DISPPARAMS none{};
  Variant list;
  if (FAILED(collection->Invoke(DISPID_NEWENUM, IID_NULL, LOCALE_USER_DEFAULT,
                                DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &list.v, nullptr, nullptr)))
    return items;
  if ((list.v.vt == VT_UNKNOWN || list.v.vt == VT_DISPATCH) && list.v.punkVal)
    list.v.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(items.out()));
  return items;
}

ComRef<IDispatch> MakeEngine(RegexEngineChoice choice) {
  if (choice == RegexEngineChoice::Component) {
    CLSID clsid;
    ComRef<IDispatch> component;
    if (SUCCEEDED(CLSIDFromProgID(L"VBScript.RegExp", &clsid)) &&
        SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(component.out()))) &&
        component)
      return component;
  }
  return ComRef<IDispatch>(CreateLocalRegExp());
}

}  // namespace

// A thread already in the multi-threaded apartment refuses CoInitialize; uninitialising then would
// take away an initialisation that belongs to someone else, so only a successful one is undone.
RegexObject::RegexObject(RegexEngineChoice choice)
    : choice_(choice), comInitialised_(SUCCEEDED(CoInitialize(nullptr))) {}

RegexObject::RegexObject(const RegexObject& other)
    : choice_(other.choice_),
      comInitialised_(SUCCEEDED(CoInitialize(nullptr))),
      subject_(other.subject_),
      matchCount_(other.matchCount_) {
  engine_ = other.engine_.share();
  matches_ = other.matches_.share();
  ids_.ShareByKind(other.ids_.SharesByKind());
}

RegexObject::~RegexObject() {
  // The references must go before COM is uninitialised on this thread.
  engine_.reset();
  matches_.reset();
  ids_.Forget();
  subject_.clear();
  if (comInitialised_) CoUninitialize();
}

ComRef<IDispatch> RegexObject::Execute(const Text& text) const {
  BstrArg arg(text);
  Variant result;
  if (!DispatchCall(engine_.get(), L"Execute", &arg.v, 1, result, &ids_)) return {};
  return TakeDispatch(result);
}

void RegexObject::SetMatches(ComRef<IDispatch> matches) {
  // What was learnt about the old collection would keep it alive.
  ids_.Forget();
  matches_ = std::move(matches);
}

ComRef<IDispatch> RegexObject::MatchAt(int match) const { return ItemOf(matches_.get(), match - 1, ids_); }

bool RegexObject::Create(const Text& pattern, Text subject, Param<bool> caseSensitive,
                         Param<bool> multiline, Param<bool> global, Param<bool> expandQuoteMarker) {
  engine_.reset();
  matches_.reset();
  // Both engines made here answer for all their objects of one kind alike.
  ids_.ShareByKind(true);
  engine_ = MakeEngine(choice_);
  IDispatch* engine = engine_.get();
  PutBool(engine, L"IgnoreCase", !caseSensitive.value, ids_);
  PutBool(engine, L"Multiline", multiline.present ? multiline.value : true, ids_);
  // The component has no such property; the write fails and that is accepted.
  PutBool(engine, L"Singleline", true, ids_);
  PutBool(engine, L"Global", global.present ? global.value : true, ids_);
  BstrArg text(expandQuoteMarker.present && expandQuoteMarker.value ? ExpandQuoteMarker(pattern) : pattern);
  DispatchPut(engine, L"Pattern", text.v, &ids_);
  matches_ = Execute(subject);
  subject_ = std::move(subject);
  return static_cast<bool>(matches_);
}

int RegexObject::MatchCount() const { return CountOf(matches_.get(), ids_); }

Text RegexObject::SubMatchText(int match, int group, int* position) const {
  ComRef<IDispatch> m = MatchAt(match);
  ComRef<IDispatch> groups = SubMatchesOf(m.get(), ids_);
  Text value;
  if (Variant item; group >= 1 && ItemValue(groups.get(), group - 1, item, ids_)) value = VariantToText(item.v);
  if (position) {
    Variant first, ignore;
    int f = DispatchGet(m.get(), L"FirstIndex", first, nullptr, 0, &ids_) ? VariantToInt(first.v) : 0;
    bool ignoreCase =
        DispatchGet(engine_.get(), L"IgnoreCase", ignore, nullptr, 0, &ids_) && VariantToBool(ignore.v);
    *position = FindText(subject_, value, ByteOfCharacter(subject_, f) + 1, ignoreCase) - 1;
  }
  return value;
}

Text RegexObject::MatchText(int match) const {
  ComRef<IDispatch> m = MatchAt(match);
  Variant value;
  if (!DispatchGet(m.get(), L"Value", value, nullptr, 0, &ids_)) return Text();
  return VariantToText(value.v);
}

std::vector<Text> RegexObject::MatchTexts() const {
  std::vector<Text> out;
  const int count = MatchCount();
  if (count <= 0) return out;
  const size_t want = static_cast<size_t>(count);
  out.reserve(want);
  if (ComRef<IEnumVARIANT> items = EnumeratorOf(matches_.get())) {
    VARIANT batch[256];
    ULONG got = 0;
    while (out.size() < want && SUCCEEDED(items->Next(256, batch, &got)) && got > 0) {
      for (ULONG k = 0; k < got; ++k) {
        Variant item, value;
        item.v = batch[k];
        ComRef<IDispatch> m = TakeDispatch(item);
        if (out.size() == want) continue;
        out.push_back(DispatchGet(m.get(), L"Value", value, nullptr, 0, &ids_) ? VariantToText(value.v) : Text());
      }
    }
  }
  // Without an enumerator, or after one that stopped early, the rest by number.
  for (size_t n = out.size() + 1; n <= want; ++n) out.push_back(MatchText(static_cast<int>(n)));
  return out;
}

ComRef<IDispatch> RegexObject::GetEngine() const { return engine_.share(); }

void RegexObject::SetEngine(IDispatch* engine) {
  if (engine) engine->AddRef();
  // An engine from outside may be anything that answers to the names.
  ids_.ShareByKind(false);
  engine_ = ComRef<IDispatch>(engine);
}

bool RegexObject::TestText(const Text& text) {
  SetMatches(Execute(text));
  BstrArg arg(text);
  Variant result;
  if (!DispatchCall(engine_.get(), L"Test", &arg.v, 1, result, &ids_)) return false;
  return VariantToBool(result.v);
}

Text RegexObject::GetPattern() const {
  Variant pattern;
  if (!DispatchGet(engine_.get(), L"Pattern", pattern, nullptr, 0, &ids_)) return Text();
  return VariantToText(pattern.v);
}

Text RegexObject::EscapeMetacharacters(const Text& text) {
  // One pass gives what escaping each character in turn gives: the backslashes are doubled before
  // any are added, and no added backslash is one of the later characters. Whole double-byte
  // characters are copied as they are, since their second byte may equal a metacharacter.
  static const char kMeta[] = "\\^-$|{}[]().?";
  Text out;
  out.reserve(text.size() + text.size() / 4);
  std::string_view content = ContentOf(text);
  for (size_t k = 0; k < content.size();) {
    size_t size = CharSizeAt(content, k);
    if (size == 1 && std::strchr(kMeta, content[k])) out.push_back('\\');
    out.append(content.substr(k, size));
    k += size;
  }
  return out;
}

int RegexObject::FirstMatchGroups() const {
  ComRef<IDispatch> m = ItemOf(matches_.get(), 0, ids_);
  ComRef<IDispatch> groups = SubMatchesOf(m.get(), ids_);
  return CountOf(groups.get(), ids_);
}

int RegexObject::GroupCount() const { return matchCount_ != 0 ? FirstMatchGroups() : 0; }

int RegexObject::FirstMatchGroupCount() const { return FirstMatchGroups(); }

int RegexObject::ExecuteAndCount(const Text& text) {
  SetMatches(Execute(text));
  matchCount_ = CountOf(matches_.get(), ids_);
  return matchCount_;
}

Text RegexObject::ReplaceMatches(Param<Text> replacement) const {
  VARIANT args[2];
  BstrArg subject(subject_);
  BstrArg with(replacement.value);
  args[0] = subject.v;
  args[1] = with.v;
  Variant result;
  if (!DispatchCall(engine_.get(), L"Replace", args, 2, result, &ids_)) return Text();
  return VariantToText(result.v);
}
