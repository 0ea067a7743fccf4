// The nesting of a document being read: the open objects and arrays, the nodes they make, and
// the names, counts and types those nodes get.
#include "json/JsonDocument.h"

#include <charconv>
#include <cstring>
#include <string>

#include "json/JsonAlert.h"
#include "json/JsonBytes.h"

namespace {

// Makes a 1-based count list hold at least `entries` entries and returns entry `entry`.
int32_t& CountEntry(std::vector<int32_t>& counts, int32_t entries, int32_t entry) {
  if (counts.size() < static_cast<size_t>(entries)) counts.resize(static_cast<size_t>(entries), 0);
  return counts[static_cast<size_t>(entry) - 1];
}

// prefix, n in decimal, suffix: short enough never to need the heap.
Text Framed(const char* prefix, int32_t n, const char* suffix) {
  char out[32];
  size_t length = std::strlen(prefix);
  std::memcpy(out, prefix, length);
  length = static_cast<size_t>(std::to_chars(out + length, out + 20, n).ptr - out);
  const size_t tail = std::strlen(suffix);
  std::memcpy(out + length, suffix, tail);
  return Text(out, length + tail);
}

Text ElementName(int32_t position) { return Framed("[", position, "]"); }

// A token is a number when reading it as a decimal double and writing that back with thirteen
// significant digits gives the same bytes: 12, -3 and 0.5 qualify, 1.0, 1e5, 007 and +1 do not.
bool IsCanonicalNumber(const Text& t) {
  // The longest prefix of the form [sign] digits [. digits] [e [sign] digits]; no inf, nan or hex.
  const char* p = t.data();
  const char* end = p + t.size();
  const char* q = p;
  if (q < end && (*q == '+' || *q == '-')) ++q;
  const char* mantissa = q;
  while (q < end && *q >= '0' && *q <= '9') ++q;
  bool digits = q > mantissa;
  if (q < end && *q == '.') {
    const char* f = q + 1;
    while (f < end && *f >= '0' && *f <= '9') ++f;
    if (digits || f > q + 1) {
      digits = true;
      q = f;
    }
  }
  if (digits && q < end && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e < end && (*e == '+' || *e == '-')) ++e;
    const char* ed = e;
    while (e < end && *e >= '0' && *e <= '9') ++e;
    if (e > ed) q = e;
  }
  double value = 0.0;
  if (digits) {
    // from_chars takes no plus sign; a token with one can never match the written-back form.
    const char* from = (*p == '+') ? p + 1 : p;
    auto [ptr, ec] = std::from_chars(from, q, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) return false;  // inf or denormal: never written as t
    if (ec != std::errc() || ptr != q) value = 0.0;
  }
  char out[64];
  auto [outEnd, ec] = std::to_chars(out, out + sizeof out, value, std::chars_format::general, 13);
  if (ec != std::errc()) return false;
  return static_cast<size_t>(outEnd - out) == t.size() && std::memcmp(out, t.data(), t.size()) == 0;
}

// Whole numbers of up to thirteen digits without a leading zero are written back as they are; they
// are most of the numbers a record holds and need no conversion.
bool IsPlainWholeNumber(const Text& t) {
  const size_t sign = !t.empty() && t[0] == '-' ? 1 : 0;
  const size_t digits = t.size() - sign;
  if (digits == 0 || digits > 13 || t[sign] == '0') return false;
  for (size_t i = sign; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

JsonNodeType ClassifyBareToken(const Text& t) {
  // Only a token that starts like a number can be written back as itself.
  const bool numeric = !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+' ||
                                      t[0] == '.');
  if (numeric && (IsPlainWholeNumber(t) || IsCanonicalNumber(t))) return JsonNodeType::Number;
  if (IsWordIgnoringCase(t, "true") || IsWordIgnoringCase(t, "false")) return JsonNodeType::Boolean;
  if (t.empty() || IsWordIgnoringCase(t, "null")) return JsonNodeType::Null;
  return JsonNodeType::Other;
}

}  // namespace

// A second top-level value replaces the first; the count lists are left as they are.
void JsonDocument::StartDocument(unsigned char b) {
  nodes.clear();
  nodes.push_back(JsonNode{});
  indexStack.assign(1, 1);
  nodes[0].name = "JSON";
  depth = 2;
  stateStack.push_back(b == '{' ? InObject : InArray);
  indexStack.push_back(1);
  nodes[0].value = b == '{' ? "{ 0 }" : "[ 0 ]";
}

void JsonDocument::BeginNode(State s) {
  uint8_t prev = stateStack.empty() ? 0 : stateStack.back();
  stateStack.push_back(s);
  JsonNode& r = nodes.emplace_back();
  if (s == BeforeValue && prev == InArray) {
    int32_t& count = CountEntry(elementCounts, depth + 1, depth + 1);
    ++count;
    r.name = ElementName(count - 1);
  } else if (s == InObject) {
    // An object that is an element of an array begins one level deeper until it closes.
    r.type = JsonNodeType::Object;
    ++depth;
    r.value = "{ 0 }";
    int32_t& count = CountEntry(elementCounts, depth, depth);
    ++count;
    r.name = ElementName(count - 1);
  } else if (s == InKey && prev == InObject) {
    ++CountEntry(memberCounts, depth, depth);
  }
  r.level = depth;
  token.clear();
  indexStack.push_back(NodeCount());
}

// The position of the node the innermost open state belongs to, or 0 when the bookkeeping is
// broken. The reader never breaks it; if it happens anyway the document being read is abandoned
// (its nodes stay) rather than touching a node that is not there.
int32_t JsonDocument::CurrentIndex() {
  if (indexStack.empty()) {
    ShowJsonAlert(kJsonAlertIndexEmpty, JsonAlertIcon::Error);
  } else if (indexStack.back() > NodeCount() || indexStack.back() < 1) {
    ShowJsonAlert(kJsonAlertIndexBeyond, JsonAlertIcon::None);
  } else {
    return indexStack.back();
  }
  stateStack.clear();
  indexStack.clear();
  return 0;
}

void JsonDocument::PopState() {
  if (!stateStack.empty()) stateStack.pop_back();
  if (!indexStack.empty()) indexStack.pop_back();
}

void JsonDocument::OnInObject(unsigned char b) {
  if (b == '"') {
    BeginNode(InKey);
  } else if (b == '}') {
    CloseObject();
  }
}

// Everything up to the colon is ignored, closing brackets included.
void JsonDocument::OnAfterKey(unsigned char b) {
  if (b == ':') ReplaceTop(BeforeValue);
}

void JsonDocument::OnBeforeValue(unsigned char b) {
  if (IsWhiteSpace(b)) return;
  switch (b) {
    case '{':
      token.clear();
      ReplaceTop(InObject);
      ++depth;
      break;
    case '[':
      token.clear();
      ReplaceTop(InArray);
      ++depth;
      break;
    case ',':
    case '}':
    case ']':
      // The value is missing: it reads as an empty null.
      nodes.back().type = JsonNodeType::Null;
      nodes.back().value.clear();
      PopState();
      if (b == '}') OnInObject(b);
      break;
    case '"':
      token.clear();
      ReplaceTop(InString);
      break;
    default:
      token.clear();
      if (b != 0) token.push_back(static_cast<char>(b));  // a zero byte adds nothing
      ReplaceTop(InBareValue);
      break;
  }
}

void JsonDocument::FinishBareValue(unsigned char b, Text t) {
  nodes.back().type = ClassifyBareToken(t);
  nodes.back().value = std::move(t);
  PopState();
  if (b == '}') {
    OnInObject(b);
  } else if (b == ']') {
    OnInArray(b);
  } else if (!stateStack.empty() && stateStack.back() == InArray) {
    OnInArray(b);  // a comma after a member's value is used up here
  }
}

void JsonDocument::OnInArray(unsigned char b) {
  if (IsWhiteSpace(b)) return;
  switch (b) {
    case '{':
      BeginNode(InObject);
      break;
    case ']':
      CloseArray();
      break;
    case ',': {
      int32_t n = NodeCount();
      if (n == commaMark) {
        // Nothing since the last comma: an empty place becomes an empty null element.
        BeginNode(BeforeValue);
        OnBeforeValue(',');
        commaMark = n + 1;
      } else {
        commaMark = n;
      }
      break;
    }
    default:
      BeginNode(BeforeValue);
      OnBeforeValue(b);
      break;
  }
}

void JsonDocument::CloseObject() {
  int32_t a = CurrentIndex();
  if (a == 0) return;
  JsonNode& node = nodes[static_cast<size_t>(a) - 1];
  if (memberCounts.size() < static_cast<size_t>(depth)) {
    node.value = "{ 0 }";
  } else {
    int32_t& count = memberCounts[static_cast<size_t>(depth) - 1];
    node.value = Framed("{ ", count, " }");
    count = 0;
  }
  --depth;
  node.type = JsonNodeType::Object;
  node.level = depth;
  PopState();
}

void JsonDocument::CloseArray() {
  int32_t a = CurrentIndex();
  if (a == 0) return;
  if (NodeCount() == commaMark) {
    // A trailing comma leaves one more, empty, element.
    BeginNode(BeforeValue);
    OnBeforeValue(',');
  }
  // The empty element may have grown the node list: look the container up again.
  JsonNode& node = nodes[static_cast<size_t>(a) - 1];
  if (elementCounts.size() >= static_cast<size_t>(depth) + 1) {
    int32_t& count = elementCounts[static_cast<size_t>(depth)];
    node.value = Framed("[ ", count, " ]");
    count = 0;
  } else {
    node.value = "[ 0 ]";
  }
  --depth;
  node.type = JsonNodeType::Array;
  node.level = depth;
  PopState();
}
