// The program's main window, offscreen, with an account of n transactions
// opened into the register as opening an account shows it: for measuring
// what one keystroke or one committed row costs.
#pragma once

#include <string>
#include <vector>

#include "BenchFiles.h"

class GridSession {
 public:
  // Makes the main window on first use; later sessions reuse it.
  explicit GridSession(int iTransactions);
  ~GridSession();
  GridSession(const GridSession&) = delete;
  GridSession& operator=(const GridSession&) = delete;

  const std::string& AccountPath() const { return sAccountPath; }
  const std::string& Folder() const { return folder.Path(); }
  // The account file's bytes now.
  std::vector<unsigned char> FileBytes() const;
  // Lets the window system do what the keystrokes left for it (painting).
  static void Pump();

 private:
  BenchFolder folder;
  std::string sAccountPath;
};
