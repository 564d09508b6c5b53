// Runs this test program again as a second process with one test selected
// and a role in the environment, while the first keeps its window system
// going (so it can answer what the second asks of it).
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdlib>
#include <string>

#include "WindowTestSupport.h"

constexpr const char* kChildRoleVariable = "TAVRENN_GUI_TEST_ROLE";

// The role this process was started with, or "" for the normal run.
inline std::string ChildRole() {
  const char* psz = std::getenv(kChildRoleVariable);
  return psz != nullptr ? psz : "";
}

struct ChildResult {
  bool bFinished = false;
  int iExitCode = -1;
  std::string sOutput;
};

inline ChildResult RunChild(const char* szTest, const std::string& sRole, QProcessEnvironment env) {
  env.insert(QString::fromLatin1(kChildRoleVariable), QString::fromStdString(sRole));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("/proc/self/exe"),
              {QStringLiteral("--gtest_filter=") + QString::fromLatin1(szTest)});
  ChildResult result;
  if (!child.waitForStarted(5000)) {
    return result;
  }
  RunUntil([&] { return child.state() == QProcess::NotRunning; }, 30000);
  result.bFinished = child.state() == QProcess::NotRunning;
  if (!result.bFinished) {
    child.kill();
    child.waitForFinished(2000);
  }
  result.iExitCode = child.exitCode();
  result.sOutput = child.readAll().toStdString();
  return result;
}
