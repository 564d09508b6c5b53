// The one modal driver a test may install. Production code never sets it, so
// the pointer stays empty and every box goes to the person at the desktop.
#include "platform/ModalDriver.h"

namespace {
ModalDriver* pInstalledDriver = nullptr;
}

void SetModalDriver(ModalDriver* driver) { pInstalledDriver = driver; }

ModalDriver* GetModalDriver() { return pInstalledDriver; }
