// The page fetch alone through bare WinInet, in the request routine's way (RELOAD and NEED_FILE,
// pieces of 1 KB) and in variants, alternating: shows what the read piece and the cache file cost.
//   fetch_floor ARTICLE_ADDRESS [ROUNDS]
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchClock.h"

namespace {

// Opens a new session, connection and request on each call, so every fetch pays its own connection
// setup; flags go to the request and piece sets the size of each read. Returns the number of body
// bytes.
size_t Fetch(const char* address, DWORD flags, DWORD piece) {
  HINTERNET internet = InternetOpenA("fetch_floor", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  URL_COMPONENTSA parts = {};
  char host[256] = {}, path[2048] = {};
  parts.dwStructSize = sizeof parts;
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.lpszUrlPath = path;
  parts.dwUrlPathLength = sizeof path;
  // Splits the address into host, path and port, filling the fixed host and path buffers.
  InternetCrackUrlA(address, 0, 0, &parts);
  HINTERNET connection = InternetConnectA(internet, host, parts.nPort, nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestA(connection, "GET", path, "HTTP/1.1", nullptr, nullptr, flags, 0);
  HttpSendRequestA(request, nullptr, 0, nullptr, 0);
  std::vector<unsigned char> body, buffer(piece);
  for (;;) {
    DWORD read = 0;
    // A read of zero bytes ends the loop; each nonzero piece is appended to the body.
    InternetReadFile(request, buffer.data(), piece, &read);
    if (read == 0) break;
    body.insert(body.end(), buffer.data(), buffer.data() + read);
  }
  InternetCloseHandle(request);
  InternetCloseHandle(connection);
  InternetCloseHandle(internet);
  return body.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  struct Variant {
    const char* name;
    DWORD flags;
    DWORD piece;
    std::vector<double> times;
  } variants[] = {
      {"RELOAD|NEED_FILE, 1 KB pieces (as the routine)", INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE, 1024, {}},
      {"RELOAD|NEED_FILE, 64 KB pieces", INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE, 65536, {}},
      {"RELOAD|NO_CACHE_WRITE, 1 KB pieces", INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 1024, {}},
      {"RELOAD|NO_CACHE_WRITE, 64 KB pieces", INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 65536, {}},
  };
  size_t bytes = 0;
  // Within each round the four variants run one after another, so a slow spell on the network hits
  // all of them alike instead of one.
  for (int round = 0; round < rounds; ++round) {
    for (Variant& v : variants) {
      double t0 = Now();
      bytes = Fetch(argv[1], v.flags, v.piece);
      v.times.push_back(Now() - t0);
    }
  }
  // The byte count comes from the last fetch only.
  std::printf("page fetch through bare WinInet, %zu bytes, medians of %d alternating rounds:\n", bytes, rounds);
  for (Variant& v : variants) {
    std::sort(v.times.begin(), v.times.end());
    // The middle element after sorting; with an even count this is the upper of the two middle
    // values, so four times give index 2.
    std::printf("  %-48s %7.1f ms\n", v.name, v.times[v.times.size() / 2] * 1e3);
  }
  return 0;
}
