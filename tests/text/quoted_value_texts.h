#pragma once
// Texts for checking QuotedValueSpans against a whole-text run of src="(.*?)": hand-picked ones
// and a fixed series of random ones built from the pieces that matter (the name in any case, the
// equals sign and both quotes, line breaks, stray and whole double-byte characters, a double-byte
// character whose second byte is an s).
#include <random>
#include <string>
#include <vector>

inline std::vector<std::string> QuotedValueTexts() {
  std::vector<std::string> texts = {
      "",
      "src=\"a\"",
      "<img src=\"a.jpg\"><IMG SRC=\"b.png\">",
      "src=\"src=\"x\"\"",
      "src=\"a\nb\" src=\"c\"",
      "src=\"a\rb\"",
      "src=\"\"src=\"\"",
      "src=\"open to the end",
      "data-src=\"d\" xsrc=\"e\"",
      "\x81src=\"after a stray byte\"",
      "\x81\x73rc=\"inside a character\"",
      "\xB0\xA1\x81\x73rc=\"\xB0\xA1\" src=\"\xB0\xA1\"",
      "src=\"a\" src=\"unclosed\nsrc=\"b\"",
      "ssrc=\"a\"",
  };
  const char* pieces[] = {"src", "SRC", "Src", "=", "\"", "=\"", "'", "\n", "\r", "a", "/",
                          "\x81", "\xB0\xA1", "\x81s", "\xFE"};
  std::mt19937 random(16);
  for (int n = 0; n < 300; ++n) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int k = 0; k < length; ++k) text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
    texts.push_back(text);
  }
  return texts;
}
