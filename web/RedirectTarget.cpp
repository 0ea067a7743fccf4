/*
 * Resolves a Location value against the requesting address by its form: absolute values pass
 * unchanged, scheme-relative ones gain the scheme, and the rest join the origin and path.
 */
#include "web/RedirectTarget.h"

#include "text/DoubleByte.h"
#include "web/AddressParsing.h"
#include "web/RequestHeaders.h"

namespace {
bool StartsWithIgnoringCase(const Text& text, std::string_view start) {
  return LowerAscii(std::string_view(text).substr(0, start.size())) == start;
}
}  // namespace

Text RedirectTarget(const Text& from, const Text& location) {
  if (StartsWithIgnoringCase(location, "http://") || StartsWithIgnoringCase(location, "https://")) return location;
  const Text scheme = IsHttpsAddress(from) ? "https:" : "http:";
  if (location.rfind("//", 0) == 0) return scheme + location;
  const Text origin = scheme + "//" + HostOfAddress(from, true);
  if (!location.empty() && location[0] == '/') return origin + location;
  const Text path = PathOfAddress(from);
  // The directory ends at the last slash before any query: for path /a/b?x=/c and location d it is
  // /a/, giving origin/a/d.
  const Text directory = path.substr(0, path.substr(0, path.find('?')).rfind('/') + 1);
  return origin + directory + location;
}
