#pragma once
// The runtime's window classes: the form itself, containers (picture boxes, shape boxes, picture
// buttons) and labels.
#include <windows.h>

inline constexpr wchar_t kFormClass[] = L"TessapicForm";
inline constexpr wchar_t kContainerClass[] = L"TessapicContainer";
inline constexpr wchar_t kLabelClass[] = L"TessapicLabel";
// The window property that holds a form window's Form.
inline constexpr wchar_t kFormProperty[] = L"Tessapic.Form";

// Registers the classes (and the common controls) once per process.
void RegisterFormClasses();
