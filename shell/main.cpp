// Tavrenn: the register of a person's credit-card accounts.
#include "platform/Platform.h"
#include "resources/FontSet.h"
#include "shell/MainWindow.h"

int main(int argc, char** argv) {
  // Without a display the layer has said so in one line.
  if (!InitPlatformGui(argc, argv)) return 1;
  char szCommandLine[1] = {};
  const int iResult = WinMain(GetModuleInstance(), nullptr, szCommandLine, SW_SHOWDEFAULT);
  // The fonts go while the window system that made them is still up.
  Fonts.Release();
  return iResult;
}
