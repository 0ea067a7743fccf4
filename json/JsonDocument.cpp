#include "json/JsonDocument.h"

#include <array>
#include <cstring>
#include <string>

#include "json/JsonBytes.h"

namespace {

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
