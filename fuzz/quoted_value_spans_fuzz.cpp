// The stretches around src attributes against the whole text: the in-process engine must find the
// same groups of src="(.*?)" in both. Input: code page 936 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "text/DoubleByte.h"
#include "text/QuotedValueSpans.h"
#include "text/regex/RegexEngine.h"

namespace {
// A unit per character as a code page conversion gives them: ASCII as itself, other characters as
// distinct units from ranges without case.
std::u16string Units(std::string_view s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (CharSizeAt(s, i) == 2) {
      out.push_back(static_cast<char16_t>(0x3400 + (b - 0x81) * 191 + (static_cast<unsigned char>(s[i + 1]) - 0x40)));
      i += 2;
    } else {
      out.push_back(static_cast<char16_t>(b < 0x80 ? b : 0x3000 + b));
      i += 1;
    }
  }
  return out;
}

std::u16string Groups(std::string_view text) {
  RegexEngine engine;
  engine.pattern = u"src=\"(.*?)\"";
  engine.ignoreCase = engine.multiline = engine.global = true;
  const std::u16string subject = Units(text);
  std::vector<RegexMatch> matches;
  FUZZ_CHECK(engine.Execute(subject, matches));
  std::u16string out;
  for (const RegexMatch& m : matches) {
    out += subject.substr(m.groups[0].first, m.groups[0].second - m.groups[0].first);
    out += u'\n';  // no group holds a line feed
  }
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Text spans = QuotedValueSpans(text, "src");
  FUZZ_CHECK(spans.size() <= text.size() + text.size() / 5);
  FUZZ_CHECK(Groups(spans) == Groups(text));
  return 0;
}
