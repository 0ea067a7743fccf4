#pragma once
// Servers that misbehave, for the limits of page and picture requests: each kind scripts the
// loopback server so that a request for `path` meets it.
#include <string>

#include "tests/support/LoopbackServer.h"

enum class Hostile {
  NeverAnswers,        // takes the request and says nothing
  HeadersThenSilence,  // the header block and ten bytes of a hundred, then nothing
  Trickle,             // one byte every half second
  EndlessBody,         // a body without end, as fast as it goes
  GzipBomb,            // a small gzip body that inflates to 64 MiB of zeros
  RedirectLoop,        // redirects to itself
  RedirectChain50,     // fifty distinct redirections before a page
};

const char* NameOf(Hostile kind);
void ServeHostile(LoopbackServer& server, const std::string& path, Hostile kind);

// `path` redirects `count` times through distinct addresses before `final` answers; returns the
// path of the last step, where `final` is served.
std::string ServeRedirectChain(LoopbackServer& server, const std::string& path, int count, Answer final);

// Limits short enough that every hostile kind above fails its request within a few seconds. The
// caller keeps the real ones and puts them back when its test ends.
void ShortenRequestLimits();
