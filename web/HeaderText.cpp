#include "web/HeaderText.h"

#include <utility>

#include "text/BatchReplace.h"
#include "text/DoubleByte.h"

namespace {

// Where TextBetween's result lies in s; false when either marker is missing.
bool FindBetween(std::string_view s, const Text& left, const Text& right, size_t& start, size_t& end) {
  Text leftMarker = ExpandQuoteMarker(left), rightMarker = ExpandQuoteMarker(right);
  // Both searches are byte searches checked for character starts: the page can be megabytes long.
  const size_t at = FindWholeChar(s, leftMarker, 0);
  if (at == std::string_view::npos) return false;
  start = at + leftMarker.size();
  // The right marker's search starts at the first character start from there on: a left marker
  // that ends in a lead byte takes the byte after it along.
  size_t from = at;
  while (from < start) from += CharSizeAt(s, from);
  end = FindWholeChar(s, rightMarker, from);
  return end != std::string_view::npos;
}

}  // namespace

Text TextBetween(const Text& text, const Text& left, const Text& right) {
  std::string_view s = ContentOf(text);
  size_t start = 0, end = 0;
  if (!FindBetween(s, left, right, start, end)) return Text();
  return Text(s.substr(start, end - start));
}

Text TextBetween(Text&& text, const Text& left, const Text& right) {
  size_t start = 0, end = 0;
  if (!FindBetween(ContentOf(text), left, right, start, end)) return Text();
  text.resize(end);
  text.erase(0, start);
  // A short record out of a long page gives the page's room back.
  if (text.capacity() / 2 > text.size()) text.shrink_to_fit();
  return std::move(text);
}

Text TextBefore(const Text& text, const Text& marker) {
  std::string_view s = ContentOf(text);
  int at = FindText(s, ContentOf(marker));
  return at < 0 ? Text() : Text(s.substr(0, static_cast<size_t>(at - 1)));
}

Text ValueAfterColon(const Text& text) {
  std::string_view s = ContentOf(text);
  int at = FindText(s, ":");
  return at < 0 ? Text() : TrimSpaces(s.substr(static_cast<size_t>(at)));
}

Text CapitaliseFirst(const Text& text) {
  Text out(ContentOf(text));
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 32);
  return out;
}

Text NormaliseHeaderNames(const Text& headers) {
  Text out;
  for (const Text& line : SplitText(ContentOf(headers), "\r\n")) {
    int colon = FindText(line, ":");
    if (colon < 0) continue;
    // Every piece of the name between hyphens gets a capital first letter; a hyphen is never the
    // second byte of a character, so the piece starts are character starts.
    Text name = line.substr(0, static_cast<size_t>(colon - 1));
    for (size_t i = 0; i < name.size(); ++i) {
      if ((i == 0 || name[i - 1] == '-') && name[i] >= 'a' && name[i] <= 'z') name[i] -= 32;
    }
    if (!out.empty()) out += "\r\n";
    out += name;
    out.append(line, static_cast<size_t>(colon - 1));
  }
  return out;
}
