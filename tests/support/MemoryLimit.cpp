#include "support/MemoryLimit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/AccountHeader.h"

namespace {

bool Exists(const std::string& sPath) { return access(sPath.c_str(), F_OK) == 0; }

// Writes into a control file the group has, never creating one.
bool WriteText(const std::string& sPath, const std::string& sText) {
  int fd = open(sPath.c_str(), O_WRONLY);
  if (fd < 0) return false;
  bool bDone = write(fd, sText.data(), sText.size()) == static_cast<ssize_t>(sText.size());
  close(fd);
  return bDone;
}

// True when a version-1 line's list of controllers ("cpu,memory") holds
// the memory controller.
bool NamesMemoryController(const std::string& sControllers) {
  std::istringstream list(sControllers);
  for (std::string sController; std::getline(list, sController, ',');)
    if (sController == "memory") return true;
  return false;
}

// The folders a new memory group of this name can go in: under the
// process's own group in the unified hierarchy and in the version-1
// memory hierarchy.
std::vector<std::string> GroupFolders(const std::string& sGroup) {
  std::vector<std::string> aFolders;
  std::ifstream in("/proc/self/cgroup");
  for (std::string sLine; std::getline(in, sLine);) {
    std::size_t nFirst = sLine.find(':');
    std::size_t nSecond = sLine.find(':', nFirst + 1);
    if (nFirst == std::string::npos || nSecond == std::string::npos) continue;
    std::string sControllers = sLine.substr(nFirst + 1, nSecond - nFirst - 1);
    std::string sPath = sLine.substr(nSecond + 1);
    if (sPath == "/") sPath.clear();
    // The unified hierarchy only where it is mounted with its memory
    // controller (not the version-1 layout's folder of mounts).
    auto folderUnder = [&](std::string sRoot) { return sRoot.append(sPath).append("/").append(sGroup); };
    if (sControllers.empty() && Exists("/sys/fs/cgroup/cgroup.controllers")) {
      aFolders.push_back(folderUnder("/sys/fs/cgroup"));
    }
    if (NamesMemoryController(sControllers)) aFolders.push_back(folderUnder("/sys/fs/cgroup/memory"));
  }
  return aFolders;
}

}  // namespace

void WriteSparseAccount(const std::string& sPath, std::uint64_t iBytes) {
  AccountHeader header{};
  header.bFileType = ACCOUNT_FILE_TYPE;
  int fd = open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) throw std::runtime_error("cannot create " + sPath);
  bool bDone = write(fd, &header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
               ftruncate(fd, static_cast<off_t>(iBytes)) == 0;
  close(fd);
  if (!bDone) throw std::runtime_error("cannot make the sparse file " + sPath);
}

std::string LimitOwnMemory(std::uint64_t iBytes, const std::string& sGroup) {
  std::string sApplied;
  rlimit limit{static_cast<rlim_t>(iBytes), static_cast<rlim_t>(iBytes)};
  if (setrlimit(RLIMIT_AS, &limit) == 0) sApplied = "address space limit";
  for (const std::string& sFolder : GroupFolders(sGroup)) {
    if (mkdir(sFolder.c_str(), 0700) != 0) continue;
    // A real control group comes with its control files.
    if (!Exists(sFolder + "/cgroup.procs")) {
      rmdir(sFolder.c_str());
      continue;
    }
    bool bLimited = WriteText(sFolder + "/memory.max", std::to_string(iBytes)) ||
                    WriteText(sFolder + "/memory.limit_in_bytes", std::to_string(iBytes));
    if (bLimited && WriteText(sFolder + "/cgroup.procs", std::to_string(getpid()))) {
      sApplied += ", memory group " + sFolder;
    }
  }
  return sApplied;
}

void RemoveMemoryGroup(const std::string& sGroup) {
  for (const std::string& sFolder : GroupFolders(sGroup)) rmdir(sFolder.c_str());
}

std::uint64_t PeakResident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}
