#pragma once
// Texts for checking QuotedValueSpans against a whole-text run of src="(.*?)": hand-picked ones
// and a fixed series of random ones built from the pieces that matter (the name in any case, the
// equals sign and both quotes, line breaks, stray and whole double-byte characters, a double-byte
// character whose second byte is an s).
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/DoubleByte.h"
#include "text/regex/RegexEngine.h"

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

// One UTF-16 unit per character the way a code page conversion gives them: ASCII as itself, every
// other single byte and every two-byte character as a distinct unit from a range without case.
inline std::u16string QuotedValueUnits(std::string_view s) {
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

// The groups of src="(.*?)" that the in-process engine finds in text, or nothing when it fails.
inline std::optional<std::vector<std::u16string>> PictureGroups(std::string_view text) {
  RegexEngine engine;
  engine.pattern = u"src=\"(.*?)\"";
  engine.ignoreCase = engine.multiline = engine.global = true;
  const std::u16string subject = QuotedValueUnits(text);
  std::vector<RegexMatch> matches;
  if (!engine.Execute(subject, matches)) return std::nullopt;
  std::vector<std::u16string> out;
  for (const RegexMatch& m : matches)
    out.push_back(subject.substr(m.groups[0].first, m.groups[0].second - m.groups[0].first));
  return out;
}
