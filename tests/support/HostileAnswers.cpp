#include "tests/support/HostileAnswers.h"

#include "tests/support/Compress.h"
#include "web/RequestLimits.h"

namespace {
constexpr int kForever = 600000;  // the server ends the wait when it stops
}  // namespace

const char* NameOf(Hostile kind) {
  switch (kind) {
    case Hostile::NeverAnswers: return "never answers";
    case Hostile::HeadersThenSilence: return "headers then silence";
    case Hostile::Trickle: return "trickle";
    case Hostile::EndlessBody: return "endless body";
    case Hostile::GzipBomb: return "gzip bomb";
    case Hostile::RedirectLoop: return "redirect loop";
    case Hostile::RedirectChain50: return "chain of 50 redirects";
  }
  return "?";
}

std::string ServeRedirectChain(LoopbackServer& server, const std::string& path, int count, Answer final) {
  std::string from = path;
  for (int step = 1; step <= count; ++step) {
    const std::string to = path + "/hop" + std::to_string(step);
    server.Serve(from, Answer::Redirect(302, server.Address(to)));
    from = to;
  }
  server.Serve(from, std::move(final));
  return from;
}

void ServeHostile(LoopbackServer& server, const std::string& path, Hostile kind) {
  Answer answer = Answer::Ok(std::string(100, 'x'));
  switch (kind) {
    case Hostile::NeverAnswers:
      answer.delayMs = kForever;
      break;
    case Hostile::HeadersThenSilence:
      answer.pieceSize = 10;
      answer.pieceDelayMs = kForever;
      break;
    case Hostile::Trickle:
      answer = Answer::Ok(std::string(100000, 'x'));
      answer.pieceSize = 1;
      answer.pieceDelayMs = 500;
      break;
    case Hostile::EndlessBody:
      answer.bodySource = [](size_t, std::string& piece) {
        piece.assign(65536, 'x');
        return true;
      };
      break;
    case Hostile::GzipBomb:
      answer.With("Content-Encoding: gzip");
      answer.bodySource = GzipOfZeros(size_t{64} << 20);
      break;
    case Hostile::RedirectLoop:
      answer = Answer::Redirect(302, server.Address(path));
      break;
    case Hostile::RedirectChain50:
      ServeRedirectChain(server, path, 50, Answer::Ok(std::string("the end")));
      return;
  }
  server.Serve(path, std::move(answer));
}

void ShortenRequestLimits() {
  RequestLimits& limits = MutableRequestLimits();
  limits.connectMs = limits.sendMs = limits.receiveMs = 1000;
  limits.overallMs = 3000;
  limits.bodyBytes = size_t{1} << 20;
  limits.inflatedBytes = size_t{4} << 20;
}
