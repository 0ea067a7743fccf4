/*
 * Keeps the single module that holds the skin engine. Creating it twice keeps the first module,
 * and LoadSkinEngine creates it first so that Load never runs on null.
 */
#include "dressing/SkinEngineModule.h"

#include "EmbeddedResources.h"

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
