#pragma once
// The main window: the address check, the found count, the folder choice and the start button.
#include <vector>

#include "forms/Form.h"

// The article site's host name; an address is accepted when it holds this directly followed by
// "/a/ac".
inline constexpr char kArticleHost[] = "www.artisite.example";

// The main window's form as the program carries it.
FormDescription MainWindowDescription();
// The controls the main window works with that `description` lacks, by name, in the order the
// window names them; empty when every one is there.
std::vector<Text> MissingMainControls(const FormDescription& description);
// Opens the main window in the given mode (the program opens it as its first window). A
// description that lacks a control the window works with is refused: no window, null.
Form* LoadMainWindow(Form::Mode mode, const FormDescription& description = MainWindowDescription());
// The open main window, or null.
Form* MainWindowForm();
