// WebAccess through a proxy: the request line a proxy gets and the proxy text WinInet is given.
#include "web/WebAccess.h"

#include <windows.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include "tests/support/Compress.h"
#include "tests/support/LoopbackServer.h"
#include "tests/web/WebAccessFixture.h"

namespace {

TEST_F(WebAccessTest, ProxyForms) {
  server.Serve("/via?q=1", Answer::Ok(std::string("proxied")));
  const struct {
    const char* address;
    const char* method;
    const char* targetStart;
    const char* body;
  } cases[] = {
      {"http://site.invalid/via?q=1", "GET", "http://site.invalid", "proxied"},
      {"https://site.invalid/via?q=1", "CONNECT", "site.invalid:443", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    Text address = c.address, cookies;
    Bytes body = WebAccess(address, {.method = 0, .cookies = cookies, .proxy = server.HostPort()});
    RecordedRequest r = server.LastRequest();
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.target.rfind(c.targetStart, 0), 0u) << r.target;
    EXPECT_EQ(ToString(body), c.body);
  }
  EXPECT_EQ(server.Requests()[0].path, "/via?q=1");
}

// While it lives, the program's import of InternetOpenA goes through a recorder of its access type
// and proxy text, then on to WinInet.
class InternetOpenRecorder {
public:
  InternetOpenRecorder() : slot_(ImportSlot("wininet.dll", "InternetOpenA")) {
    if (slot_) real_ = Swap(reinterpret_cast<void*>(&Record));
  }
  ~InternetOpenRecorder() {
    if (slot_) Swap(real_);
  }
  InternetOpenRecorder(const InternetOpenRecorder&) = delete;
  InternetOpenRecorder& operator=(const InternetOpenRecorder&) = delete;
  bool Installed() const { return slot_ != nullptr; }

  static inline DWORD accessType = 0;
  static inline bool proxyGiven = false;
  static inline Text proxy;

private:
  using Open = HINTERNET(WINAPI*)(LPCSTR, DWORD, LPCSTR, LPCSTR, DWORD);
  static inline void* real_ = nullptr;

  static HINTERNET WINAPI Record(LPCSTR agent, DWORD type, LPCSTR proxyName, LPCSTR bypass, DWORD flags) {
    accessType = type;
    proxyGiven = proxyName != nullptr;
    proxy = proxyName ? proxyName : "";
    return reinterpret_cast<Open>(real_)(agent, type, proxyName, bypass, flags);
  }

  // The import address table entry of this program through which it calls `function`.
  static void** ImportSlot(const char* library, const char* function) {
    auto* base = reinterpret_cast<unsigned char*>(GetModuleHandleW(nullptr));
    void* target = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(library), function));
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!target || imports.VirtualAddress == 0) return nullptr;
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
      if (_stricmp(reinterpret_cast<const char*>(base + d->Name), library) != 0) continue;
      for (auto* t = reinterpret_cast<void**>(base + d->FirstThunk); *t; ++t)
        if (*t == target) return t;
    }
    return nullptr;
  }

  void* Swap(void* to) {
    DWORD old = 0;
    VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
    void* was = *slot_;
    *slot_ = to;
    VirtualProtect(slot_, sizeof(void*), old, &old);
    return was;
  }

  void** slot_;
};

// The proxy text WinInet gets: "http=" and the proxy for a plain address, which keeps the proxy to
// plain requests; the bare proxy, good for every protocol, for an https one.
TEST_F(WebAccessTest, ProxyTextFollowsTheAddressScheme) {
  server.ServeDefault(Answer::Ok(std::string("proxied")));
  InternetOpenRecorder recorder;
  ASSERT_TRUE(recorder.Installed());
  const Text proxy = server.HostPort();
  const struct {
    const char* address;
    Text proxyText;
  } cases[] = {
      {"http://site.invalid/via", "http=" + proxy},
      {"site.invalid/via", "http=" + proxy},  // no scheme: a plain address
      {"https://site.invalid/via", proxy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    Text address = c.address;
    WebAccess(address, {.method = 0, .proxy = proxy});
    EXPECT_EQ(InternetOpenRecorder::accessType, static_cast<DWORD>(INTERNET_OPEN_TYPE_PROXY));
    EXPECT_EQ(InternetOpenRecorder::proxy, c.proxyText);
  }
  Text direct = server.Address("/via");
  EXPECT_EQ(ToString(WebAccess(direct)), "proxied");
  EXPECT_EQ(InternetOpenRecorder::accessType, static_cast<DWORD>(INTERNET_OPEN_TYPE_DIRECT));
  EXPECT_FALSE(InternetOpenRecorder::proxyGiven);
}

}  // namespace
