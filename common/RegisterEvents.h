// Tells what follows the open account (the statement cycle's line, the
// reports window) that the register has shown new totals: after every
// committed change, after opening or creating an account and after the
// register was cleared.
#pragma once

using RegisterShownListener = void (*)();

// Up to a handful of listeners, called in the order added; adding one twice
// keeps one.
void AddRegisterShownListener(RegisterShownListener pfnListener);
void RemoveRegisterShownListener(RegisterShownListener pfnListener);
// Called by the totals row each time it shows or clears the totals.
void NotifyRegisterShown();
