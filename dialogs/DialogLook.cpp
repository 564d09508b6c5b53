#include "dialogs/DialogLook.h"

#include "shell/ShellGlobals.h"

INT_PTR DialogColourAnswer() { return reinterpret_cast<INT_PTR>(hWhiteBrush); }
