#include "dialogs/DialogLook.h"

#include "common/ProgramGlobals.h"

INT_PTR DialogColourAnswer() { return reinterpret_cast<INT_PTR>(hWhiteBrush); }
