/*
 * Implements the drawn shadow kind on top of the shared machinery in ShadowWindow. kDrawn bundles
 * this kind's window maker, updater, procedure and painter, and ApplyShadow, UpdateShadow and
 * ShadowProc drive them. The shadow window gets its own class whose procedure only does default
 * handling. Painting first tries a built-in picture stretched in nine slices at the owner's dpi,
 * and otherwise strokes the shared shadow band with rounded rectangles of radius 4.
 * RoundedRectPath and DrawNineSlice are public helpers.
 */
#include "dressing/DrawnShadow.h"

#include "dressing/ShadowPictures.h"
#include "dressing/ShadowWindow.h"
#include "forms/Dpi.h"
#include "win/Scoped.h"

namespace {

constexpr char kDrawnShadowClass[] = "Nimbo.Shadow";

using GdipImageAttributes =
    Scoped<GdipKind<Gdiplus::GpImageAttributes, Gdiplus::DllExports::GdipDisposeImageAttributes>>;

// The class needs only default handling, because the shadow's behaviour comes through ShadowProc
// and the painter in kDrawn.
LRESULT CALLBACK PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// True when the class exists in this module afterwards.
bool RegisterShadowClass(const char* className) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  // A second call finds the class already registered and returns true, instead of trying
  // RegisterClassExA again.
  if (GetClassInfoExA(instance, className, &existing)) return true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = PassOn;
  wc.hInstance = instance;
  wc.lpszClassName = className;
  return RegisterClassExA(&wc) != 0;
}

// The host is passed as owner, which is what DrawDrawnShadow later reads back with GW_OWNER.
// WS_DISABLED and WS_EX_TRANSPARENT keep the popup out of input.
HWND MakeDrawnShadowWindow(HWND host) {
  if (!RegisterShadowClass(kDrawnShadowClass)) return nullptr;
  // Made hidden, as the layered shadow is: shown on creation it would take the active window.
  return CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE, kDrawnShadowClass,
                         "", WS_POPUP | WS_DISABLED, 0, 0, 0, 0, host, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Declared ahead because kDrawn names it, and its body in turn names kDrawn.
void UpdateDrawnShadow(HWND host, int32_t visible, bool visibleGiven);

// The layered kind builds the same record with its own maker, updater, procedure and painter, and
// false in the fifth field.
const ShadowKind kDrawn{MakeDrawnShadowWindow, UpdateDrawnShadow, DrawnShadowProc,
                        SW_SHOWNA, true, DrawDrawnShadow};

void UpdateDrawnShadow(HWND host, int32_t visible, bool visibleGiven) {
  UpdateShadow(kDrawn, host, visible, visibleGiven);
}

// The built-in picture for a black shadow of width 5 or 10, decoded on first use; null otherwise.
ImageObject* PictureFor(uint32_t colour, int32_t size) {
  // Any other colour or width gets null here, so DrawDrawnShadow falls back to drawn rings.
  if (colour != 0 || (size != 5 && size != 10)) return nullptr;
  CreateShadowPictures();  // normally done at start-up already
  // Width 5 takes the first picture and width 10 the second.
  ImageObject* picture = size == 5 ? FirstShadowPicture : SecondShadowPicture;
  // The picture is decoded only while it holds no image, so later paints reuse it.
  if (!picture->Handle()) picture->LoadFromBytes(ShadowPictureBytes(size));
  return picture;
}

}  // namespace

int32_t ApplyDrawnShadow(HWND host, uint32_t colour, int32_t size, bool sizeGiven) {
  return ApplyShadow(kDrawn, host, colour, size, sizeGiven);
}

void DrawDrawnShadow(HWND shadowWindow, HDC deviceContext, int32_t width, int32_t height) {
  GdipGraphics graphics;
  // If GDI+ cannot wrap the device context, nothing is painted.
  gp::GdipCreateFromHDC(deviceContext, graphics.out());
  if (!graphics) return;

  // Colour and width come from what is stored on the shadow window, and the dpi from its owner,
  // the host.
  if (ImageObject* picture = PictureFor(ShadowColourOf(shadowWindow), ShadowSizeOf(shadowWindow))) {
    DrawNineSlice(graphics.get(), picture->Handle(), width, height,
                  DpiOf(GetWindow(shadowWindow, GW_OWNER)));
    return;
  }
  gp::GdipSetCompositingQuality(graphics.get(), Gdiplus::CompositingQualityAssumeLinear);
  DrawShadowBand(graphics.get(), shadowWindow, width, height,
                 [](Gdiplus::GpGraphics* g, Gdiplus::GpPen* pen, float x, float y, float w, float h) {
                   GdipPath path(RoundedRectPath(x, y, w, h, 4.0f));
                   if (path) gp::GdipDrawPath(g, pen, path.get());
                 });
}

// Returns null when the path cannot be created; otherwise the caller owns the released path. The
// radius is clamped to 1..100, so 0.5 becomes 1 and 250 becomes 100.
Gdiplus::GpPath* RoundedRectPath(float x, float y, float w, float h, float radius) {
  GdipPath path;
  gp::GdipCreatePath(Gdiplus::FillModeAlternate, path.out());
  if (!path) return nullptr;
  if (radius <= 0.0f) {
    gp::GdipAddPathRectangle(path.get(), x, y, w, h);
    return path.release();
  }
  if (radius < 1.0f) radius = 1.0f;
  if (radius > 100.0f) radius = 100.0f;
  // Here d is the corner diameter. With x = y = 0, w = h = 20 and radius 4, d = 8, and the arcs
  // fill 8x8 boxes at (0,0), (12,0), (12,12) and (0,12). They run clockwise from the top-left,
  // GDI+ joins consecutive arcs with straight lines, and closing the figure adds the left edge.
  const float d = 2.0f * radius;
  gp::GdipAddPathArc(path.get(), x, y, d, d, 180.0f, 90.0f);
  gp::GdipAddPathArc(path.get(), x + w - d, y, d, d, 270.0f, 90.0f);
  gp::GdipAddPathArc(path.get(), x + w - d, y + h - d, d, d, 0.0f, 90.0f);
  gp::GdipAddPathArc(path.get(), x, y + h - d, d, d, 90.0f, 90.0f);
  gp::GdipClosePathFigure(path.get());
  return path.release();
}

void DrawNineSlice(Gdiplus::GpGraphics* graphics, Gdiplus::GpImage* image, int32_t width,
                   int32_t height, UINT dpi) {
  if (!graphics || !image) return;
  float iw = 0.0f, ih = 0.0f;
  if (gp::GdipGetImageDimension(image, &iw, &ih) != Gdiplus::Ok) return;

  // Larger than 80 in both directions gives a margin of 20, larger than 50 gives 10, and anything
  // else gives 5. The 1e-7 test keeps exactly 80 or 50 in the smaller band; a 100x100 picture gets
  // m = 20.
  int32_t m = 5;
  if (iw - 80.0f > 1e-7f && ih - 80.0f > 1e-7f) {
    m = 20;
  } else if (iw - 50.0f > 1e-7f && ih - 50.0f > 1e-7f) {
    m = 10;
  }
  const float mf = static_cast<float>(m);
  // R and B are where the right column and bottom row start, truncated to whole pixels. For iw =
  // 100 and m = 20, R = 80 and right = 20; for iw = 100.5, R is still 80 and right becomes 20.5.
  const float R = static_cast<float>(static_cast<int32_t>(iw - mf));
  const float B = static_cast<float>(static_cast<int32_t>(ih - mf));
  const float W = static_cast<float>(width);
  const float H = static_cast<float>(height);
  const float right = iw - R;   // width of the right column
  const float bottom = ih - B;  // height of the bottom row
  // The same slices on the screen, at its resolution.
  const float dm = static_cast<float>(ScaleForDpi(m, dpi));
  const float dRight = static_cast<float>(ScaleForDpi(static_cast<int>(right), dpi));
  const float dBottom = static_cast<float>(ScaleForDpi(static_cast<int>(bottom), dpi));

  struct Slice {
    float dx, dy, dw, dh, sx, sy, sw, sh;
  };
  // The slices run in rows top, middle and bottom, each left, centre and right. The d fields are
  // the target rectangle in the bitmap and the s fields the source rectangle in the picture.
  const Slice slices[] = {
      {0, 0, dm, dm, 0, 0, mf, mf},
      {dm, 0, W - dm - dRight, dm, mf, 0, R - mf, mf},
      {W - dRight, 0, dRight, dm, R, 0, right, mf},
      {0, dm, dm, H - dm - dBottom, 0, mf, mf, B - mf},
      {dm, dm, W - dm - dRight, H - dm - dBottom, mf, mf, R - mf, B - mf},
      {W - dRight, dm, dRight, H - dm - dBottom, R, mf, right, B - mf},
      {0, H - dBottom, dm, dBottom, 0, B, mf, bottom},
      {dm, H - dBottom, W - dm - dRight, dBottom, mf, B, R - mf, bottom},
      {W - dRight, H - dBottom, dRight, dBottom, R, B, right, bottom},
  };
  // Enlarged slices are sampled past their edges; mirrored there, a slice never picks up the
  // far side of the picture.
  GdipImageAttributes mirrored;
  // At the design dpi, or if the attributes cannot be made, the pointer stays null and the slices
  // are drawn without a wrap mode.
  if (dpi != kDesignDpi && gp::GdipCreateImageAttributes(mirrored.out()) == Gdiplus::Ok) {
    gp::GdipSetImageAttributesWrapMode(mirrored.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
  }
  for (const Slice& s : slices) {
    gp::GdipDrawImageRectRect(graphics, image, s.dx, s.dy, s.dw, s.dh, s.sx, s.sy, s.sw, s.sh,
                              Gdiplus::UnitPixel, mirrored.get(), nullptr, nullptr);
  }
}

// This routes the owner's messages to the shared ShadowProc with the drawn kind's updater.
LRESULT CALLBACK DrawnShadowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ShadowProc(UpdateDrawnShadow, window, message, wParam, lParam);
}
