#pragma once
// Owners of the handles the program and the skin engine take from Windows. Each kind closes its
// handle once, moves but never copies, and is used the same way: get(), reset(), release(),
// operator bool, and out() for a function that fills a handle through a pointer.
// Nothing here is linked until it is used, so the skin engine pays only for the kinds it uses.
#include <windows.h>
#include <wininet.h>
#include <objidl.h>
#include <gdiplus.h>

template <class Kind>
class Scoped {
 public:
  using Handle = typename Kind::Handle;

  Scoped() = default;
  explicit Scoped(Handle handle) : handle_(handle) {}
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;
  Scoped(Scoped&& other) noexcept : handle_(other.release()) {}
  Scoped& operator=(Scoped&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  ~Scoped() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return Kind::Valid(handle_); }
  // Closes what is held first, so the pointer can be handed to a function that fills it.
  Handle* out() {
    reset();
    return &handle_;
  }
  Handle release() {
    Handle handle = handle_;
    handle_ = Handle{};
    return handle;
  }
  void reset(Handle handle = Handle{}) {
    if (Kind::Valid(handle_)) Kind::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_{};
};

template <class H>
struct NullIsEmpty {
  using Handle = H;
  static bool Valid(H handle) { return handle != nullptr; }
};

struct InternetKind : NullIsEmpty<HINTERNET> {
  static void Close(HINTERNET handle) { InternetCloseHandle(handle); }
};
// An internet, connection or request handle.
using InternetHandle = Scoped<InternetKind>;

// Files report failure as INVALID_HANDLE_VALUE, threads and events as null: neither is owned.
struct KernelKind : NullIsEmpty<HANDLE> {
  static bool Valid(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};
using KernelHandle = Scoped<KernelKind>;

struct GlobalMemoryKind : NullIsEmpty<HGLOBAL> {
  static void Close(HGLOBAL memory) { GlobalFree(memory); }
};
using GlobalMemory = Scoped<GlobalMemoryKind>;

template <class T>
struct CoTaskMemoryKind : NullIsEmpty<T> {
  static void Close(T memory) { CoTaskMemFree(memory); }
};
// Memory that the shell or COM allocated for the caller, such as an item list from a folder dialog.
template <class T>
using CoTaskMemory = Scoped<CoTaskMemoryKind<T>>;

template <class H>
struct GdiKind : NullIsEmpty<H> {
  static void Close(H object) { DeleteObject(object); }
};
// A pen, brush, font, bitmap or region, kept as its own type.
template <class H = HGDIOBJ>
using GdiObject = Scoped<GdiKind<H>>;

struct MemoryDcKind : NullIsEmpty<HDC> {
  static void Close(HDC dc) { DeleteDC(dc); }
};
// A context made by CreateCompatibleDC.
using MemoryDc = Scoped<MemoryDcKind>;

// A window's context from GetDC (null window: the screen's) or GetWindowDC, given back to the
// same window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : WindowDc(window, GetDC(window)) {}
  WindowDc(HWND window, HDC dc) : window_(window), dc_(dc) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  WindowDc(WindowDc&& other) noexcept : window_(other.window_), dc_(other.release()) {}
  WindowDc& operator=(WindowDc&& other) noexcept {
    if (this != &other) {
      reset();
      window_ = other.window_;
      dc_ = other.release();
    }
    return *this;
  }
  ~WindowDc() { reset(); }

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  HDC release() {
    HDC dc = dc_;
    dc_ = nullptr;
    return dc;
  }
  void reset() {
    if (dc_) ReleaseDC(window_, dc_);
    dc_ = nullptr;
  }

 private:
  HWND window_;
  HDC dc_;
};

// Keeps an object selected into a context for one scope and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  SelectedObject(SelectedObject&& other) noexcept : dc_(other.dc_), previous_(other.previous_) {
    other.previous_ = nullptr;
  }
  SelectedObject& operator=(SelectedObject&& other) noexcept {
    if (this != &other) {
      reset();
      dc_ = other.dc_;
      previous_ = other.previous_;
      other.previous_ = nullptr;
    }
    return *this;
  }
  ~SelectedObject() { reset(); }

  // Puts the previous object back now.
  void reset() {
    if (previous_) SelectObject(dc_, previous_);
    previous_ = nullptr;
  }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

template <class T>
struct ComKind : NullIsEmpty<T*> {
  static void Close(T* object) { object->Release(); }
};
// One counted reference to a COM object. Sharing is explicit (share) so a stray copy cannot
// unbalance the count.
template <class T>
class ComRef : public Scoped<ComKind<T>> {
 public:
  using Scoped<ComKind<T>>::Scoped;
  ComRef share() const {
    T* object = this->get();
    if (object) object->AddRef();
    return ComRef(object);
  }
  T* operator->() const { return this->get(); }
};

template <class T, Gdiplus::GpStatus(WINGDIPAPI* Delete)(T*)>
struct GdipKind : NullIsEmpty<T*> {
  static void Close(T* object) { Delete(object); }
};
using GdipGraphics = Scoped<GdipKind<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics>>;
using GdipPen = Scoped<GdipKind<Gdiplus::GpPen, Gdiplus::DllExports::GdipDeletePen>>;
using GdipImage = Scoped<GdipKind<Gdiplus::GpImage, Gdiplus::DllExports::GdipDisposeImage>>;
using GdipPath = Scoped<GdipKind<Gdiplus::GpPath, Gdiplus::DllExports::GdipDeletePath>>;
