/*
 * Copies the bytes into movable global memory, opens a COM stream over that memory and has GDI+
 * build a bitmap from the stream. Dispose drops image, stream and memory in that order and zeroes
 * the size. Width and Height ask GDI+ once and keep the answer.
 */
#include "loader/ImageObject.h"

#include <cstring>

namespace gp = Gdiplus::DllExports;

ImageObject::~ImageObject() { Dispose(); }

void ImageObject::Dispose() {
  image_.reset();
  stream_.reset();
  memory_.reset();
  width_ = 0;
  height_ = 0;
}

bool ImageObject::LoadFromBytes(const Bytes& bytes) {
  Dispose();
  const size_t n = bytes.size();
  // Inputs of four bytes or fewer are refused before anything is allocated.
  if (n <= 4) return false;
  memory_.reset(GlobalAlloc(GMEM_MOVEABLE, n));
  if (!memory_) return false;
  // The stream must not free the memory: Dispose does, after the image is gone.
  if (FAILED(CreateStreamOnHGlobal(memory_.get(), FALSE, stream_.out())) || !stream_) {
    stream_.release();  // whatever a failed call left there is no reference of ours
    return false;
  }
  void* target = GlobalLock(memory_.get());
  if (!target) return false;
  std::memcpy(target, bytes.data(), n);
  GlobalUnlock(memory_.get());

  Gdiplus::GpBitmap* bitmap = nullptr;
  // Any status but Ok counts as no bitmap, whatever the call left in the pointer.
  if (gp::GdipCreateBitmapFromStream(stream_.get(), &bitmap) != Gdiplus::Ok) bitmap = nullptr;
  image_.reset(bitmap);
  return bool(image_);
}

void ImageObject::GetSize(int32_t& widthOut, int32_t& heightOut) {
  // A zero width means not yet asked; an image reporting a zero side is disposed, so later calls
  // return zeros.
  if (image_ && width_ == 0) {
    UINT w = 0, h = 0;
    gp::GdipGetImageWidth(image_.get(), &w);
    gp::GdipGetImageHeight(image_.get(), &h);
    width_ = static_cast<int32_t>(w);
    height_ = static_cast<int32_t>(h);
    if (w == 0 || h == 0) Dispose();
  }
  widthOut = width_;
  heightOut = height_;
}

int32_t ImageObject::Width() {
  if (image_ && width_ == 0) {
    int32_t w, h;
    GetSize(w, h);
  }
  return width_;
}

int32_t ImageObject::Height() {
  if (image_ && height_ == 0) {
    int32_t w, h;
    GetSize(w, h);
  }
  return height_;
}
