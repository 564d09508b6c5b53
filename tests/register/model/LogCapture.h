// Runs a test inside a private current directory with the diagnostic log
// switched on, and reads back the lines without their time stamps.
#pragma once

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/DiagnosticLog.h"
#include "support/TempFolder.h"

class LogCapture {
 public:
  explicit LogCapture(bool bEnable = true) {
    char szCwd[4096];
    sPreviousDir = getcwd(szCwd, sizeof szCwd) != nullptr ? szCwd : "/";
    bEntered = chdir(folder.Path().c_str()) == 0;
    bLogEnabled = bEnable ? 1 : 0;
  }
  ~LogCapture() {
    bLogEnabled = 0;
    if (chdir(sPreviousDir.c_str()) != 0) sPreviousDir.clear();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Entered() const { return bEntered; }
  const TempFolder& Folder() const { return folder; }
  std::string LogPath() const { return folder.File("log.txt"); }

  // The whole file, bytes as written; empty when there is none.
  std::string RawText() const {
    std::ifstream in(LogPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The messages, each line's stamp and line ending taken off.
  std::vector<std::string> Messages() const {
    std::vector<std::string> asLines;
    const std::string sText = RawText();
    std::size_t iStart = 0;
    while (iStart < sText.size()) {
      std::size_t iEnd = sText.find("\r\n", iStart);
      if (iEnd == std::string::npos) iEnd = sText.size();
      const std::string sLine = sText.substr(iStart, iEnd - iStart);
      const std::size_t iTab = sLine.find(":\t");
      asLines.push_back(iTab == std::string::npos ? sLine : sLine.substr(iTab + 2));
      iStart = iEnd + 2;
    }
    return asLines;
  }

 private:
  TempFolder folder;
  std::string sPreviousDir;
  bool bEntered = false;
};
