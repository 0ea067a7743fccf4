#include "dressing/SkinEngineModule.h"

extern "C" const unsigned char SkinEngineImage[];
extern "C" const unsigned long SkinEngineImage_size;

MemoryModule* SkinEngineModule = nullptr;

void CreateSkinEngineModule() {
  if (!SkinEngineModule) SkinEngineModule = new MemoryModule;
}

void DestroySkinEngineModule() {
  delete SkinEngineModule;
  SkinEngineModule = nullptr;
}

bool LoadSkinEngine() {
  CreateSkinEngineModule();
  return SkinEngineModule->Load(SkinEngineImage, SkinEngineImage_size);
}
