// Address and header line routines on arbitrary text.
#include <algorithm>
#include <string_view>

#include "FuzzInput.h"
#include "text/DoubleByte.h"
#include "web/AddressParsing.h"
#include "web/HeaderText.h"

namespace {

bool Contains(const Text& whole, const Text& part) { return whole.find(part) != Text::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Three fields: the address, then the left and right delimiters for TextBetween.
  auto f = FuzzFields(data, size, 3);
  const Text address = UpToZero(f[0]);

  Text host = HostOfAddress(address), hostPort = HostOfAddress(address, true);
  Text lowered = LowerAscii(address);
  // Both hosts must appear in the lowercased address, so they are expected to come out lowercased.
  FUZZ_CHECK(Contains(lowered, host) && Contains(lowered, hostPort));
  FUZZ_CHECK(hostPort.compare(0, host.size(), host) == 0);
  // The host alone carries no port separator and no path.
  FUZZ_CHECK(host.find(':') == Text::npos && host.find('/') == Text::npos);
  // Without a scheme at its start (blanks before it passed over), the host is where the address
  // starts, whatever its query holds.
  const std::string_view start = std::string_view(lowered).substr(std::min(lowered.find_first_not_of(" \t\r\n"), lowered.size()));
  // Example: for " example.com:81/a" the trimmed start must begin with "example.com:81".
  if (!start.starts_with("http://") && !start.starts_with("https://")) FUZZ_CHECK(start.starts_with(hostPort));
  Text path = PathOfAddress(address);
  FUZZ_CHECK(!path.empty() && path[0] == '/');
  FUZZ_CHECK(path == "/" || address.ends_with(path));
  int32_t port = PortOfAddress(address);
  // With no port written, the port must be one of the two scheme defaults.
  if (hostPort.find(':') == Text::npos) FUZZ_CHECK(port == 80 || port == 443);

  Text normalised = NormaliseHeaderNames(address);
  FUZZ_CHECK(normalised.size() <= address.size());
  // Normalising must give the same letters, ignoring case, whatever the input's case, and
  // normalising twice must change nothing more.
  FUZZ_CHECK(LowerAscii(normalised) == LowerAscii(NormaliseHeaderNames(LowerAscii(address))));
  FUZZ_CHECK(NormaliseHeaderNames(normalised) == normalised);
  Text first = CapitaliseFirst(address);
  // CapitaliseFirst must keep the length, and the first byte must stay the same up to case.
  FUZZ_CHECK(first.size() == address.size() && LowerAscii(first.substr(0, 1)) == LowerAscii(address.substr(0, 1)));

  const Text left = UpToZero(f[1]), right = UpToZero(f[2]);
  Text between = TextBetween(address, left, right);
  FUZZ_CHECK(Contains(address, between));
  Text before = TextBefore(address, left);
  FUZZ_CHECK(address.compare(0, before.size(), before) == 0);
  Text value = ValueAfterColon(address);
  FUZZ_CHECK(Contains(address, value));
  // The value after the colon must already be trimmed.
  FUZZ_CHECK(TrimSpaces(value) == value);
  return 0;
}
