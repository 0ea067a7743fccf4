#include "forms/PictureDrawing.h"

#include <objidl.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>
#include <shlwapi.h>

#include "win/Scoped.h"

namespace {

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
  bool drawn = false;
  {
    Gdiplus::Bitmap bitmap(stream.get());
    if (bitmap.GetLastStatus() == Gdiplus::Ok) {
      Gdiplus::Graphics graphics(dc);
      const bool enlarged = static_cast<UINT>(target.right - target.left) > bitmap.GetWidth() ||
                            static_cast<UINT>(target.bottom - target.top) > bitmap.GetHeight();
      if (!enlarged) {
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
      } else {
        // Enlarged for a finer display: whole source pixels, crisp rather than smeared.
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
      }
      drawn = graphics.DrawImage(&bitmap, static_cast<INT>(target.left),
                                 static_cast<INT>(target.top),
                                 static_cast<INT>(target.right - target.left),
                                 static_cast<INT>(target.bottom - target.top)) == Gdiplus::Ok;
    }
  }
  return drawn;
}
