// How the picture read takes an address apart, and what of it reaches the server.
#include "services/PictureAddress.h"

#include <string>

#include <gtest/gtest.h>

#include "services/HttpFileRead.h"
#include "tests/support/LoopbackServer.h"

namespace {

TEST(PictureAddress, PartsOfTheRequest) {
  const struct {
    const char* address;
    bool https;
    const char* host;
    INTERNET_PORT port;
    const char* user;
    const char* password;
    const char* path;  // as handed to the request: query kept, fragment dropped
  } rows[] = {
      {"http://example.test/p/1.jpg", false, "example.test", 80, "", "", "/p/1.jpg"},
      {"https://example.test/p.jpg", true, "example.test", 443, "", "", "/p.jpg"},
      {"http://example.test:8080/p.jpg", false, "example.test", 8080, "", "", "/p.jpg"},
      {"https://example.test:8443/p.jpg", true, "example.test", 8443, "", "", "/p.jpg"},
      {"http://example.test:0/p.jpg", false, "example.test", 0, "", "", "/p.jpg"},
      {"http://example.test:65535/p.jpg", false, "example.test", 65535, "", "", "/p.jpg"},
      {"http://user:secret@example.test/p.jpg", false, "example.test", 80, "user", "secret", "/p.jpg"},
      {"http://user@example.test/p.jpg", false, "example.test", 80, "user", "", "/p.jpg"},
      {"https://user:secret@example.test:8443/", true, "example.test", 8443, "user", "secret", "/"},
      {"http://example.test", false, "example.test", 80, "", "", "/"},
      {"http://EXAMPLE.test:8080", false, "EXAMPLE.test", 8080, "", "", "/"},
      // Without a path the query is kept; the request puts the "/" in front of it.
      {"http://example.test?q=1", false, "example.test", 80, "", "", "?q=1"},
      {"http://example.test/?q=1", false, "example.test", 80, "", "", "/?q=1"},
      {"http://example.test#frag", false, "example.test", 80, "", "", "/"},
      {"http://example.test/p.jpg#frag", false, "example.test", 80, "", "", "/p.jpg"},
      {"http://example.test/p.jpg?q=1#frag", false, "example.test", 80, "", "", "/p.jpg?q=1"},
      // The scheme is read in any case; the host and the path keep theirs.
      {"HTTP://Example.TEST/P.jpg", false, "Example.TEST", 80, "", "", "/P.jpg"},
      {"HtTpS://EXAMPLE.test/", true, "EXAMPLE.test", 443, "", "", "/"},
      // Nothing is decoded or encoded here.
      {"http://example.test/a b.jpg", false, "example.test", 80, "", "", "/a b.jpg"},
      {"http://example.test/%E5%9B%BE.jpg", false, "example.test", 80, "", "", "/%E5%9B%BE.jpg"},
      {"http://example.test/图.jpg", false, "example.test", 80, "", "", "/图.jpg"},
      {"http://[::1]:8080/p.jpg", false, "[::1]", 8080, "", "", "/p.jpg"},
      // An address in the query, or an "@" there, names no other host or user.
      {"http://example.test/p.jpg?u=http://other.test/x", false, "example.test", 80, "", "",
       "/p.jpg?u=http://other.test/x"},
      {"http://example.test/p.jpg?u=a@b", false, "example.test", 80, "", "", "/p.jpg?u=a@b"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    PictureAddress parts;
    ASSERT_TRUE(SplitPictureAddress(row.address, parts));
    EXPECT_EQ(parts.scheme == INTERNET_SCHEME_HTTPS, row.https);
    EXPECT_EQ(parts.host, row.host);
    EXPECT_EQ(parts.port, row.port);
    EXPECT_EQ(parts.user, row.user);
    EXPECT_EQ(parts.password, row.password);
    EXPECT_EQ(parts.path, row.path);
  }
}

TEST(PictureAddress, OnlyHttpAndHttpsAddressesAreRead) {
  for (const char* address : {"", "example.test/p.jpg", "//example.test/p.jpg", "/p.jpg",
                              " http://example.test/p.jpg", "\thttp://example.test/p.jpg",
                              "ftp://example.test/p.jpg", "file:///c:/p.jpg", "mailto:a@example.test"}) {
    SCOPED_TRACE(address);
    PictureAddress parts;
    EXPECT_FALSE(SplitPictureAddress(address, parts));
  }
}

class Body : public HttpBodyTaker {
 public:
  bool Take(const unsigned char* data, size_t size) override {
    text.append(reinterpret_cast<const char*>(data), size);
    return true;
  }
  std::string text;
};

// What the server sees of the parts: the path with its query and without its fragment, and the
// credentials once it asks for them.
TEST(PictureAddress, WhatReachesTheServer) {
  const struct {
    const char* before;  // the address is before + "127.0.0.1:PORT" + after
    const char* after;
    const char* target;
    const char* authorization;
  } rows[] = {
      {"http://", "?q=1", "/?q=1", ""},
      {"http://", "/p.jpg?q=1#frag", "/p.jpg?q=1", ""},
      {"HTTP://", "/P.jpg", "/P.jpg", ""},
      {"http://user:secret@", "/private", "/private", "Basic dXNlcjpzZWNyZXQ="},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.after);
    // A server of its own each time: the system remembers credentials per server.
    LoopbackServer server;
    ASSERT_TRUE(server.Running());
    server.ServeDefault(Answer::Ok(std::string("picture")));
    server.Serve("/private",
                 Answer::Status(401, "Unauthorized", "denied").With("WWW-Authenticate: Basic realm=\"p\""));
    Body body;
    HttpFileRead(row.before + server.HostPort() + row.after, body);
    const RecordedRequest last = server.LastRequest();
    EXPECT_EQ(last.target, row.target);
    EXPECT_EQ(last.Header("Authorization"), row.authorization);
  }
}

}  // namespace
