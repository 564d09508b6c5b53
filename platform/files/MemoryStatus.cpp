// How much memory the process can have: the machine's, its control group's
// limit, and its own resource limits.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/PlatformFiles.h"

namespace {

// The user part of a 64-bit address space.
constexpr std::uint64_t ADDRESS_SPACE = std::uint64_t{1} << 47;
constexpr std::uint64_t UNLIMITED = ~std::uint64_t{0};

// A number of the form "<name>: <n> kB" in a /proc file, in bytes; 0 when absent.
std::uint64_t ProcField(const char* szFile, const std::string& sName) {
  std::ifstream in(szFile);
  for (std::string sLine; std::getline(in, sLine);) {
    if (sLine.rfind(sName + ":", 0) != 0) continue;
    std::istringstream fields(sLine.substr(sName.size() + 1));
    std::uint64_t iKb = 0;
    fields >> iKb;
    return iKb * 1024;
  }
  return 0;
}

// The first number in a file; UNLIMITED when it cannot be read or says "max".
std::uint64_t FileNumber(const std::string& sPath) {
  std::ifstream in(sPath);
  std::string sWord;
  if (!(in >> sWord) || sWord == "max") return UNLIMITED;
  try {
    return std::stoull(sWord);
  } catch (...) {
    return UNLIMITED;
  }
}

struct GroupMemory {
  std::uint64_t iLimit = UNLIMITED;  // the lowest limit on the way to the root
  std::uint64_t iRoom = UNLIMITED;   // the least room left under one of them
};

// Walks from the group's folder up to the hierarchy's root: a limit set on
// any group above holds too.
void WalkGroups(const std::string& sRoot, std::string sGroup, const char* szLimit, const char* szUsage,
                GroupMemory& memory) {
  for (;;) {
    std::string sFolder = sRoot + sGroup;
    std::uint64_t iLimit = FileNumber(sFolder + "/" + szLimit);
    // Version 1 writes "no limit" as a huge number short of the maximum.
    if (iLimit != UNLIMITED && iLimit < (std::uint64_t{1} << 62)) {
      std::uint64_t iUsage = FileNumber(sFolder + "/" + szUsage);
      if (iUsage == UNLIMITED) iUsage = 0;
      memory.iLimit = std::min(memory.iLimit, iLimit);
      memory.iRoom = std::min(memory.iRoom, iLimit > iUsage ? iLimit - iUsage : 0);
    }
    if (sGroup.empty() || sGroup == "/") return;
    std::size_t nSlash = sGroup.find_last_of('/');
    sGroup = nSlash == std::string::npos || nSlash == 0 ? std::string() : sGroup.substr(0, nSlash);
  }
}

GroupMemory ControlGroupMemory() {
  GroupMemory memory;
  std::ifstream in("/proc/self/cgroup");
  for (std::string sLine; std::getline(in, sLine);) {
    // "<id>:<controllers>:<path>"; version 2 has id 0 and no controllers.
    std::size_t nFirst = sLine.find(':');
    std::size_t nSecond = sLine.find(':', nFirst + 1);
    if (nFirst == std::string::npos || nSecond == std::string::npos) continue;
    std::string sControllers = sLine.substr(nFirst + 1, nSecond - nFirst - 1);
    std::string sPath = sLine.substr(nSecond + 1);
    if (sPath == "/") sPath.clear();
    if (sControllers.empty()) {
      WalkGroups("/sys/fs/cgroup", sPath, "memory.max", "memory.current", memory);
    } else if (("," + sControllers + ",").find(",memory,") != std::string::npos) {
      WalkGroups("/sys/fs/cgroup/memory", sPath, "memory.limit_in_bytes", "memory.usage_in_bytes", memory);
    }
  }
  return memory;
}

std::uint64_t Limit(int iResource) {
  rlimit limit{};
  if (getrlimit(iResource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UNLIMITED;
  return static_cast<std::uint64_t>(limit.rlim_cur);
}

std::uint64_t Less(std::uint64_t iFrom, std::uint64_t iTaken) { return iFrom > iTaken ? iFrom - iTaken : 0; }

}  // namespace

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* lpBuffer) {
  if (lpBuffer == nullptr || lpBuffer->dwLength != sizeof(MEMORYSTATUSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const long iPageSize = sysconf(_SC_PAGESIZE);
  const long iPages = sysconf(_SC_PHYS_PAGES);
  std::uint64_t iPhysical =
      iPageSize > 0 && iPages > 0 ? std::uint64_t(iPageSize) * std::uint64_t(iPages) : 0;
  std::uint64_t iAvailable = ProcField("/proc/meminfo", "MemAvailable");
  if (iAvailable == 0 && iPageSize > 0) {
    long iFree = sysconf(_SC_AVPHYS_PAGES);
    iAvailable = iFree > 0 ? std::uint64_t(iPageSize) * std::uint64_t(iFree) : 0;
  }
  GroupMemory group = ControlGroupMemory();
  const std::uint64_t iTotalPhys = std::min(iPhysical, group.iLimit);
  const std::uint64_t iAvailPhys = std::min({iAvailable, group.iRoom, iTotalPhys});
  // Swap stretches the machine's memory, not a group's limit.
  const bool bGroupLimited = group.iLimit < iPhysical;
  const std::uint64_t iSwapTotal = bGroupLimited ? 0 : ProcField("/proc/meminfo", "SwapTotal");
  const std::uint64_t iSwapFree = bGroupLimited ? 0 : ProcField("/proc/meminfo", "SwapFree");

  const std::uint64_t iAddressLimit = std::min(Limit(RLIMIT_AS), ADDRESS_SPACE);
  const std::uint64_t iDataLimit = Limit(RLIMIT_DATA);
  const std::uint64_t iAddressUsed = ProcField("/proc/self/status", "VmSize");
  const std::uint64_t iDataUsed = ProcField("/proc/self/status", "VmData");

  lpBuffer->ullTotalPhys = iTotalPhys;
  lpBuffer->ullAvailPhys = iAvailPhys;
  lpBuffer->dwMemoryLoad =
      iTotalPhys == 0 ? 0 : static_cast<DWORD>(100 - (iAvailPhys * 100 + iTotalPhys / 2) / iTotalPhys);
  lpBuffer->ullTotalPageFile = iTotalPhys + iSwapTotal;
  lpBuffer->ullAvailPageFile = iAvailPhys + iSwapFree;
  lpBuffer->ullTotalVirtual = iAddressLimit;
  lpBuffer->ullAvailVirtual = std::min(Less(iAddressLimit, iAddressUsed),
                                       iDataLimit == UNLIMITED ? UNLIMITED : Less(iDataLimit, iDataUsed));
  lpBuffer->ullAvailExtendedVirtual = 0;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
