// For the tests of files that claim more than memory can hold: a sparse
// account file of any size, and a child process held to a memory limit.
#pragma once

#include <cstdint>
#include <string>

// An account header followed by a hole, iBytes long in all; the disk holds
// only the header.
void WriteSparseAccount(const std::string& sPath, std::uint64_t iBytes);

// Holds this process to iBytes of address space (setrlimit), and where the
// system lets it, moves it into a new memory control group named sGroup
// with that limit as well. Answers what was applied, for the test's log.
std::string LimitOwnMemory(std::uint64_t iBytes, const std::string& sGroup);
// Removes the control group a child made with LimitOwnMemory, once it has
// ended.
void RemoveMemoryGroup(const std::string& sGroup);

// The most this process has held in memory so far, in bytes.
std::uint64_t PeakResident();
