#include "json/JsonDocument.h"

#include <array>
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

// Bytes that inside a string value are just text: not a quote, backslash, CR, LF, zero or lead byte.
constexpr auto kPlainInString = [] {
  std::array<bool, 256> plain{};
  for (int b = 0; b < 256; ++b) {
    const bool lead = b >= 0x81 && b <= 0xFE;
    plain[b] = b != '"' && b != '\\' && b != '\r' && b != '\n' && b != 0 && !lead;
  }
  return plain;
}();

}  // namespace

bool JsonDocument::Parse(const Text& text) {
  Clear();
  ScanRange(reinterpret_cast<const unsigned char*>(text.data()), ContentOf(text).size());
  return NodeCount() > 1;
}

bool JsonDocument::ParseBytes(const Bytes& bytes) {
  Clear();
  Scan(bytes);
  return NodeCount() > 1;
}

void JsonDocument::Feed(const Text& text) {
  ScanRange(reinterpret_cast<const unsigned char*>(text.data()), ContentOf(text).size());
}

void JsonDocument::Scan(const Bytes& bytes) { ScanRange(bytes.data(), bytes.size()); }

void JsonDocument::Clear() {
  nodes.clear();
  stateStack.clear();
  elementCounts.clear();
  memberCounts.clear();
  commaMark = 0;
  escapePending = false;
  leadPending = false;
  token.clear();
}

int32_t JsonDocument::NodeCount() const { return static_cast<int32_t>(nodes.size()); }

JsonNode JsonDocument::GetNode(int32_t position) const {
  if (position < 1 || position > NodeCount()) return JsonNode{};
  return nodes[static_cast<size_t>(position) - 1];
}

int32_t JsonDocument::CopyNodes(std::vector<JsonNode>& list) const {
  nodes.CopyTo(list);
  return NodeCount();
}

void JsonDocument::ScanRange(const unsigned char* data, size_t size) {
  size_t i = 0;
  while (i < size) {
    if (stateStack.empty()) {
      // Bytes before the first bracket and after the root's closing one are skipped.
      const unsigned char b = data[i++];
      if (b == '{' || b == '[') StartDocument(b);
      continue;
    }
    switch (stateStack.back()) {
      case InKey: i = ScanKey(data, i, size); continue;
      case InString: i = ScanString(data, i, size); continue;
      case InBareValue: i = ScanBareValue(data, i, size); continue;
      default: break;
    }
    const unsigned char b = data[i++];
    switch (stateStack.back()) {
      case InObject: OnInObject(b); break;
      case InArray: OnInArray(b); break;
      case AfterKey: OnAfterKey(b); break;
      case BeforeValue: OnBeforeValue(b); break;
      default: PopState(); break;  // unreachable: only the states above are pushed
    }
    if (token.size() == 1 && !stateStack.empty() && stateStack.back() == InBareValue) {
      // A bare value has just begun with this byte: it is taken from the input with the rest.
      token.clear();
      i = ScanBareValue(data, i - 1, size);
    }
  }
}

Text JsonDocument::TakeToken(const unsigned char* data, size_t from, size_t to) {
  const char* run = reinterpret_cast<const char*>(data) + from;
  if (token.empty()) return Text(run, to - from);
  token.append(run, to - from);
  Text t = std::move(token);
  token.clear();
  return t;
}

// Escapes are not read in keys: the first quote ends the key even after a backslash. CR and LF are
// dropped, and a zero byte adds nothing.
size_t JsonDocument::ScanKey(const unsigned char* data, size_t i, size_t size) {
  size_t run = i;
  for (; i < size; ++i) {
    const unsigned char b = data[i];
    if (b == '"') {
      nodes.back().name = TakeToken(data, run, i);
      ReplaceTop(AfterKey);
      return i + 1;
    }
    if (b == '\r' || b == '\n' || b == 0) {
      token.append(reinterpret_cast<const char*>(data) + run, i - run);
      run = i + 1;
    }
  }
  token.append(reinterpret_cast<const char*>(data) + run, size - run);
  return size;
}

// The value is kept raw, so escapes are only followed far enough to find the closing quote. Code
// page 936 characters count whole: 運 is DF 5C, and its 5C must not escape the quote after it.
size_t JsonDocument::ScanString(const unsigned char* data, size_t i, size_t size) {
  bool escape = escapePending, lead = leadPending;
  size_t run = i;
  while (i < size) {
    const unsigned char b = data[i];
    if (!lead) {
      // Most bytes are ASCII text or whole two-byte characters: they only end an escape.
      if (kPlainInString[b]) {
        const unsigned char* p = data + i + 1;
        const unsigned char* end = data + size;
        while (p < end && kPlainInString[*p]) ++p;
        escape = false;
        i = static_cast<size_t>(p - data);
        continue;
      }
      if (IsLeadByte(b) && i + 1 < size && IsTrailByte(data[i + 1])) {
        escape = false;
        i += 2;
        continue;
      }
    }
    if (b == '\r' || b == '\n') {
      // Dropped from the value; a character around one reads as whole there, as it does later.
      token.append(reinterpret_cast<const char*>(data) + run, i - run);
      run = ++i;
      continue;
    }
    if (lead) {
      lead = false;
      if (IsTrailByte(b)) {
        ++i;
        continue;
      }
    }
    if (b == '"') {
      if (!escape) {
        nodes.back().type = JsonNodeType::String;
        nodes.back().value = TakeToken(data, run, i);
        escapePending = leadPending = false;
        PopState();
        return i + 1;
      }
      escape = false;
    } else if (b == '\\') {
      escape = !escape;
    } else if (b == 0) {
      token.append(reinterpret_cast<const char*>(data) + run, i - run);  // adds nothing itself
      run = i + 1;
      escape = false;
    } else if (IsLeadByte(b)) {
      escape = false;  // an escaped character is taken whole
      if (i + 1 < size && IsTrailByte(data[i + 1])) {
        i += 2;
        continue;
      }
      lead = true;
    } else {
      escape = false;
    }
    ++i;
  }
  token.append(reinterpret_cast<const char*>(data) + run, size - run);
  escapePending = escape;
  leadPending = lead;
  return size;
}

// A bare value ends only at ",", "}" or "]"; white space inside it is dropped, so t r u e reads
// as true.
size_t JsonDocument::ScanBareValue(const unsigned char* data, size_t i, size_t size) {
  size_t run = i;
  for (; i < size; ++i) {
    const unsigned char b = data[i];
    if (b == ',' || b == '}' || b == ']') {
      FinishBareValue(b, TakeToken(data, run, i));
      return i + 1;
    }
    if (IsWhiteSpace(b) || b == 0) {
      token.append(reinterpret_cast<const char*>(data) + run, i - run);
      run = i + 1;
    }
  }
  token.append(reinterpret_cast<const char*>(data) + run, size - run);
  return size;
}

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
