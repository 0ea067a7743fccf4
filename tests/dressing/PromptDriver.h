#pragma once
// Drives a message box from inside its own modal loop, as a user would: a thread timer set before
// the call finds whatever box came up, notes what it shows and presses a button.
#include <windows.h>

#include <functional>
#include <string>

#include "text/Text.h"

// Drag: moves the prompt by its title band with the mouse, then closes it with gb.
// MoveToFinerScreen: tells the prompt it now shows on a screen of 192 dots per inch, as the system
// does when it is moved there, notes its look, then closes it with gb.
enum class Press { Confirm, Cancel, Close, SystemNo, SystemOk, Drag, MoveToFinerScreen };

struct PromptSeen {
  bool prompt = false;     // our prompt window came up
  bool systemBox = false;  // a system message box came up
  Text caption;            // title line, or the system box's caption
  Text text;
  int textTop = 0, textHeight = 0;
  int confirmLeft = 0, cancelLeft = 0;
  HWND focus = nullptr;  // the window holding the keyboard focus while the prompt was up
  HWND confirm = nullptr;
  bool barShown = false, lineShown = false;
  bool shadowShown = false;
  WNDPROC procedure = nullptr;  // the prompt window's procedure: which shadow subclassed it first
  // What the prompt drew, read back from its client area.
  COLORREF bandTop = 0, bandUnderTitle = 0, message = 0;
  int bandHeight = 0;       // rows of the band's colour from the top, beside the title
  int titleLeft = -1;       // first column of the title's pixels, -1 when none
  int rules = 0;            // one-pixel lines between the message and the button bar
  int closeMarkWidth = 0;   // of the cross on gb
  POINT moved{};            // how far a drag took the window
};

// Width of the smallest box holding every pixel of `colour` in `box` of the device context.
int WidthOfColour(HDC dc, const RECT& box, COLORREF colour);

// Arms the driver, runs `show` (which opens a message box one way or another) and returns its result.
int Drive(Press press, PromptSeen& seen, const std::function<int()>& show);
