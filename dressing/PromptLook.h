#pragma once
// The prompt window's own title band, close mark and button bar. The prompt has no system title
// bar, so it draws one in the colours of the skin the dressing last handed to the engine, and it
// moves when dragged by that band.
#include <windows.h>

#include "forms/Form.h"

// Takes over the painting of the prompt's background, title line, close button and bottom area,
// and makes the title band a caption for dragging. Call before any shadow subclasses the window.
void DressPromptLook(Form& prompt);

// The title band's height in pixels from the top of the prompt's client area.
int PromptBandHeight(Form& prompt);
