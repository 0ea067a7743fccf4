#include "forms/PictureDrawing.h"

#include <shlwapi.h>

#include "win/Scoped.h"

namespace {

using namespace Gdiplus::DllExports;

// The runtime starts GDI+ for itself once; like the program's own starts it is left to the end of
// the process.
void EnsureGdiplus() {
  static ULONG_PTR token = [] {
    ULONG_PTR t = 0;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&t, &input, nullptr);
    return t;
  }();
  (void)token;
}

}  // namespace

bool DrawPictureBytes(HDC dc, const RECT& target, const Bytes& picture) {
  if (picture.empty()) return false;
  EnsureGdiplus();
  const ComRef<IStream> stream(SHCreateMemStream(picture.data(), static_cast<UINT>(picture.size())));
  if (!stream) return false;
  GdipImage bitmap;
  if (GdipCreateBitmapFromStream(stream.get(), reinterpret_cast<Gdiplus::GpBitmap**>(bitmap.out())) !=
          Gdiplus::Ok ||
      !bitmap) {
    return false;
  }
  UINT width = 0, height = 0;
  GdipGraphics graphics;
  if (GdipGetImageWidth(bitmap.get(), &width) != Gdiplus::Ok ||
      GdipGetImageHeight(bitmap.get(), &height) != Gdiplus::Ok ||
      GdipCreateFromHDC(dc, graphics.out()) != Gdiplus::Ok || !graphics) {
    return false;
  }
  const INT targetWidth = target.right - target.left, targetHeight = target.bottom - target.top;
  const bool enlarged = static_cast<UINT>(targetWidth) > width || static_cast<UINT>(targetHeight) > height;
  if (!enlarged) {
    GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeHighQualityBicubic);
  } else {
    // Enlarged for a finer display: whole source pixels, crisp rather than smeared.
    GdipSetInterpolationMode(graphics.get(), Gdiplus::InterpolationModeNearestNeighbor);
    GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
  }
  return GdipDrawImageRectI(graphics.get(), bitmap.get(), target.left, target.top, targetWidth, targetHeight) ==
         Gdiplus::Ok;
}
