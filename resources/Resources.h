// Makes the menu "CardMenu", accelerator table 1020 and the pictures known to
// the platform layer, which finds them by name when the window class is
// registered and when the program loads them. Calling it again is harmless.
#pragma once

void RegisterProgramResources();
