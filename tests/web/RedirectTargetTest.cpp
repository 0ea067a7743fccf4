/*
 * Table test of RedirectTarget: an absolute Location comes back as given, in any case, a
 * scheme-relative one takes the answering scheme, a rooted path keeps scheme, host and port, and a
 * relative one replaces the last path segment, ignoring slashes in the query.
 */
#include "web/RedirectTarget.h"

#include <gtest/gtest.h>

namespace {

TEST(RedirectTarget, LocationsResolvedAgainstTheAnsweringAddress) {
  const struct {
    const char* from;
    const char* location;
    const char* expected;
  } cases[] = {
      {"http://a.test/x/y", "https://b.test/z", "https://b.test/z"},
      {"http://a.test/x/y", "HTTP://B.test/z", "HTTP://B.test/z"},
      {"https://a.test/x/y", "//b.test/z", "https://b.test/z"},
      {"http://a.test:8080/x/y?q=1", "/z", "http://a.test:8080/z"},
      {"http://a.test:8080/x/y?q=/1", "z?k", "http://a.test:8080/x/z?k"},
      {"http://a.test", "z", "http://a.test/z"},
      {"http://A.Test/x/", "", "http://a.test/x/"},
  };
  for (const auto& c : cases) EXPECT_EQ(RedirectTarget(c.from, c.location), c.expected) << c.from << " + " << c.location;
}

}  // namespace
