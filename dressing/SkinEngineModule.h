#pragma once
// The program-wide module that holds the skin engine, its loading at start-up and its release by
// the shutdown routine.
#include "loader/MemoryModule.h"

// Made at start-up and destroyed by the shutdown routine; null outside that span. Destroying it
// leaves the engine mapped and attached until the process ends.
extern MemoryModule* SkinEngineModule;

void CreateSkinEngineModule();
void DestroySkinEngineModule();
// Maps the engine image carried in the program into SkinEngineModule, making the module first when
// there is none; false when the image cannot be mapped.
bool LoadSkinEngine();
