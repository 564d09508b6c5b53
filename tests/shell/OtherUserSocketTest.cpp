// Another local user cannot switch off the one-copy rule: with no runtime
// folder, whatever they make in the shared temporary folder first neither
// lets a second copy start nor stops the first.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ShellFixture.h"

namespace {

// A local user of the machine, made for these tests when missing.
bool EnsureUser(const char* szName, uid_t* pUid, gid_t* pGid) {
  if (getpwnam(szName) == nullptr) {
    const std::string sCommand = std::string("useradd --system --no-create-home --shell /usr/sbin/nologin ") +
                                 szName + " >/dev/null 2>&1";
    if (std::system(sCommand.c_str()) != 0) return false;
  }
  const passwd* pw = getpwnam(szName);
  if (pw == nullptr) return false;
  *pUid = pw->pw_uid;
  *pGid = pw->pw_gid;
  return true;
}

struct User {
  uid_t uid = 0;
  gid_t gid = 0;
};

// Starts the program as that user with HOME and TMPDIR given and no
// runtime folder, its output dropped.
pid_t StartAs(const User& user, const std::string& sHome, const std::string& sTemp) {
  std::vector<std::string> aEnv = {"HOME=" + sHome, "TMPDIR=" + sTemp,
                                   "XDG_CONFIG_HOME=" + sHome + "/.config",
                                   "XDG_DOCUMENTS_DIR=" + sHome + "/Documents"};
  for (char** p = environ; *p != nullptr; ++p) {
    const std::string entry = *p;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "HOME" && name != "TMPDIR" && name.rfind("XDG_", 0) != 0) aEnv.push_back(entry);
  }
  std::vector<char*> envp;
  envp.reserve(aEnv.size() + 1);
  for (std::string& s : aEnv) envp.push_back(s.data());
  envp.push_back(nullptr);
  static char szProgram[] = TAVRENN_PROGRAM;
  char* argv[] = {szProgram, nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    const int fdNull = open("/dev/null", O_WRONLY);
    dup2(fdNull, STDOUT_FILENO);
    dup2(fdNull, STDERR_FILENO);
    if (chdir(sHome.c_str()) != 0 || setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 ||
        setuid(user.uid) != 0) {
      _exit(126);
    }
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  return pid;
}

// Waits for the process to end; -1 when it is still running at the end.
int ExitCodeWithin(pid_t pid, int iSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
  int iStatus = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &iStatus, WNOHANG) == pid) return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 1000;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

void Stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// As the other user: a socket (nobody listening), a file and a folder.
void SquatAs(const User& user, const std::vector<std::string>& aSockets,
             const std::vector<std::string>& aFiles, const std::vector<std::string>& aFolders) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) _exit(1);
    for (const std::string& s : aSockets) {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", s.c_str());
      if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) _exit(2);
      chmod(s.c_str(), 0777);
    }
    for (const std::string& s : aFiles) {
      const int fd = open(s.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd < 0) _exit(3);
      close(fd);
    }
    for (const std::string& s : aFolders) {
      if (mkdir(s.c_str(), 0777) != 0) _exit(4);
      chmod(s.c_str(), 0777);
    }
    _exit(0);
  }
  int iStatus = 0;
  waitpid(pid, &iStatus, 0);
  ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << "the other user could not make the paths";
}

// Whether the program's socket for the main window has appeared in folder.
bool SocketIn(const std::string& sFolder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(sFolder, ec)) {
    if (entry.is_socket()) return true;
  }
  return false;
}

bool WaitForSocketIn(const std::string& sFolder) {
  for (int i = 0; i < 1000 && !SocketIn(sFolder); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return SocketIn(sFolder);
}

class OtherUserSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (getuid() != 0) {
      GTEST_SKIP() << "needs root to make two local users; run the tests as root to check the one-copy "
                      "socket against another user";
    }
    if (!EnsureUser("tavrenn-test-user", &user.uid, &user.gid) ||
        !EnsureUser("tavrenn-test-other", &other.uid, &other.gid)) {
      GTEST_SKIP() << "useradd could not make the two test users; the one-copy socket was not checked "
                      "against another user";
    }
    chmod(root.Path().c_str(), 0755);
    sHome = root.File("home");
    sShared = root.File("tmp");
    ASSERT_EQ(mkdir(sHome.c_str(), 0755), 0);
    ASSERT_EQ(chown(sHome.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(mkdir(sShared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(sShared.c_str(), 01777), 0);
  }

  TempFolder root;
  User user;
  User other;
  std::string sHome;
  std::string sShared;
};

TEST_F(OtherUserSocketTest, PathsMadeFirstInTheSharedTempFolderChangeNothing) {
  // Every name a copy of this user might look for in the shared folder,
  // made first by the other user: as a socket, a file and a folder.
  const std::string sUid = std::to_string(user.uid);
  const std::string sStem = sShared + "/tavrenn-cardclass-" + sUid;
  SquatAs(other, {sStem + "-offscreen", sStem + "-socket"}, {sStem + "-file", sStem + "-offscreen.lock"},
          {sShared + "/tavrenn-" + sUid, sShared + "/tavrenn"});

  const pid_t first = StartAs(user, sHome, sShared);
  const std::string sPrivate = sHome + "/.cache/tavrenn";
  EXPECT_TRUE(WaitForSocketIn(sPrivate)) << "the first copy did not start, or serves nowhere private";
  struct stat st;
  EXPECT_EQ(lstat(sPrivate.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_uid, user.uid);
  EXPECT_EQ(st.st_mode & 0777, 0700U);

  const pid_t second = StartAs(user, sHome, sShared);
  const int iSecond = ExitCodeWithin(second, 30);
  EXPECT_EQ(iSecond, 255) << "the second copy did not hand over to the first";
  if (iSecond == -1) Stop(second);
  EXPECT_EQ(ExitCodeWithin(first, 0), -1) << "the first copy ended";
  Stop(first);
  EXPECT_TRUE(std::filesystem::is_empty(sShared + "/tavrenn-" + sUid))
      << "something went into the other's folder";
}

TEST_F(OtherUserSocketTest, AFolderTheOtherUserMadeInAnOpenCacheIsNotTaken) {
  // The user's cache folder left open to everybody (sticky, as /tmp is),
  // and the other user quicker at making the program's folder in it and in
  // the shared folder: the program still starts, and puts nothing there.
  const std::string sCache = sHome + "/.cache";
  ASSERT_EQ(mkdir(sCache.c_str(), 0777), 0);
  ASSERT_EQ(chown(sCache.c_str(), user.uid, user.gid), 0);
  ASSERT_EQ(chmod(sCache.c_str(), 01777), 0);
  const std::string sTheirs = sCache + "/tavrenn";
  const std::string sTheirTemp = sShared + "/tavrenn-" + std::to_string(user.uid);
  SquatAs(other, {}, {}, {sTheirs, sTheirTemp});

  const pid_t first = StartAs(user, sHome, sShared);
  // It gets as far as its window: the account folder is made before it.
  const std::string sAccounts = sHome + "/Documents/Quendale/Tavrenn";
  for (int i = 0; i < 2000 && !std::filesystem::exists(sAccounts); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(ExitCodeWithin(first, 0), -1) << "the program did not start";
  Stop(first);
  EXPECT_TRUE(std::filesystem::is_empty(sTheirs));
  EXPECT_TRUE(std::filesystem::is_empty(sTheirTemp));
}

}  // namespace
