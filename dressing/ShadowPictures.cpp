/*
 * Holds the drawn shadow's two program-wide picture objects and hands out the embedded PNG bytes
 * for widths 5 and 10.
 */
#include "dressing/ShadowPictures.h"

#include "EmbeddedResources.h"

ImageObject* FirstShadowPicture = nullptr;
ImageObject* SecondShadowPicture = nullptr;

void CreateShadowPictures() {
  // Only missing objects are made, so a second call keeps the existing ones and anything already
  // decoded into them.
  if (!FirstShadowPicture) FirstShadowPicture = new ImageObject;
  if (!SecondShadowPicture) SecondShadowPicture = new ImageObject;
}

void DestroyShadowPictures() {
  delete FirstShadowPicture;
  // Each pointer is nulled after deletion, so a later create makes fresh objects.
  FirstShadowPicture = nullptr;
  delete SecondShadowPicture;
  SecondShadowPicture = nullptr;
}

Bytes ShadowPictureBytes(int width) {
  if (width == 5) return Bytes(tp_shadow5_png, tp_shadow5_png + tp_shadow5_png_size);
  if (width == 10) return Bytes(tp_shadow10_png, tp_shadow10_png + tp_shadow10_png_size);
  return {};
}
