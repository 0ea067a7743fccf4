// The stretches around src attributes against the whole text: the in-process engine must find the
// same groups of src="(.*?)" in both. Input: code page 936 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "tests/text/quoted_value_texts.h"
#include "text/QuotedValueSpans.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Text spans = QuotedValueSpans(text, "src");
  FUZZ_CHECK(spans.size() <= text.size() + text.size() / 5);
  const auto whole = PictureGroups(text);
  FUZZ_CHECK(whole.has_value());
  FUZZ_CHECK(PictureGroups(spans) == whole);
  return 0;
}
