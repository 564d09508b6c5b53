// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) end the
// program as the close box would: the row being typed is stored and saved
// when it passes its checks, and otherwise the file stays as it was.
#include <signal.h>

#include <string>
#include <vector>

#include "AccountUiFixture.h"
#include "common/ProgramGlobals.h"
#include "storage/AccountState.h"

namespace {

class StopSignalTest : public AccountUiFixture {
 protected:
  void TearDown() override {
    PostMessageOnStopSignals(nullptr);
    SetUnattended(FALSE);
    AccountUiFixture::TearDown();
  }
};

TEST_F(StopSignalTest, TheRowBeingTypedIsSavedWhenItPassesItsChecks) {
  struct Case {
    int iSignal;
    const char* szCharge;
    bool bSaved;
  };
  // An amount above the largest fails the row's checks, which only run when
  // the row is stored.
  for (const Case& c : {Case{SIGTERM, "9.50", true}, Case{SIGHUP, "9.50", true}, Case{SIGINT, "9.50", true},
                        Case{SIGTERM, "1000000", false}}) {
    SCOPED_TRACE(std::to_string(c.iSignal) + " " + c.szCharge);
    Restart();
    SetUnattended(FALSE);
    std::vector<Transaction> aRecords = NumberedTransactions(3);
    const std::string sPath = PlaceAccount("CARD1.TVN", "Household", aRecords);
    OpenPath(sPath);
    ActivateMain();
    ASSERT_TRUE(PostMessageOnStopSignals(hMainWnd));
    Key(Qt::Key_Down);
    Type("01/20/07");
    Key(Qt::Key_Tab);
    Type("Lunch");
    Key(Qt::Key_Tab);
    Type(c.szCharge);  // the row is not left: nothing is saved yet
    ASSERT_EQ(ReadAccountRecords(sPath).size(), 3u);

    raise(c.iSignal);
    for (int i = 0; i < 100 && IsWindow(hMainWnd); ++i) Pump();
    EXPECT_FALSE(IsWindow(hMainWnd)) << "the window stayed after the signal";
    EXPECT_TRUE(pDriver->Boxes().empty()) << "nobody is asked anything: " << pDriver->Boxes()[0].sText;
    if (c.bSaved) aRecords.push_back(MakeTransaction("", "20070120", "Lunch", 9.5, 0.0));
    EXPECT_EQ(ReadFileBytes(sPath), AccountFileBytes(MakeHeader("Household", 5000.0), aRecords));
  }
}

}  // namespace
