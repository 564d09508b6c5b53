// Everything the program calls of the platform layer.
#pragma once

#include "ModalDriver.h"
#include "PlatformFiles.h"
#include "PlatformTypes.h"
#include "PlatformUser.h"
