// Everything the program calls of the platform layer.
#pragma once

#include "platform/ModalDriver.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformTypes.h"
#include "platform/PlatformUser.h"
