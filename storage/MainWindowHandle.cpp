/*
 * Gives the shared window handle its single definition, null until assigned.
 */
#include "storage/MainWindowHandle.h"

HWND hMainWnd = nullptr;
