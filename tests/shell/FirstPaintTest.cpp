// The main window's first paint: the cells get their font, and then the
// start-up account choice opens over the window; later paints only draw.
#include "ShellFixture.h"
#include "common/ProgramGlobals.h"
#include "register/ControlTable.h"
#include "resources/FontSet.h"
#include "shell/PanelLayout.h"

namespace {

class FirstPaintTest : public ShellFixture {
 protected:
  std::string Caption() const {
    char szTitle[128] = {};
    GetWindowTextA(hMainWnd, szTitle, sizeof szTitle);
    return szTitle;
  }
};

TEST_F(FirstPaintTest, WithoutAccountsCreateNewAccountOpensOverAReadyWindowAndQuitEndsTheProgram) {
  bWithAccounts = false;
  pDriver->SetStrict(true);
  bool bLookedAtWindow = false;
  pDriver->NextDialog("Create New Account")
      .Call([&](HWND) {
        EXPECT_FALSE(bFirstPaint);
        for (int iSlot = 0; iSlot < GRID_CONTROL_COUNT; ++iSlot) {
          EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(ahControlWnd[iSlot], WM_GETFONT, 0, 0)),
                    TheFontSet.CellFont())
              << iSlot;
        }
        bLookedAtWindow = true;
      })
      .Press(IDCANCEL);
  pDriver->NextDialog().Press(IDCANCEL);  // "You must create an account ...": Quit
  pDriver->ExpectBox(IDYES, "Quit", "Are you sure?");
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  EXPECT_TRUE(bLookedAtWindow);
  EXPECT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_TRUE(pDriver->AllBoxesShown());
  EXPECT_FALSE(IsWindow(hMainWnd)) << "Quit closes the main window";
  EXPECT_TRUE(ReadOptionsFile().has_value());
}

TEST_F(FirstPaintTest, ChosenAccountIsOpenAfterTheFirstPaintAndLaterPaintsAskNothing) {
  ASSERT_EQ(StartProgram(), 1);
  Pump();
  ASSERT_TRUE(pDriver->AllScriptsUsed());
  EXPECT_EQ(pDriver->Dialogs().size(), 1u);
  EXPECT_EQ(Caption(), "Tavrenn - [Household]");
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(hMainWnd, nullptr, TRUE);
    Pump();
  }
  EXPECT_EQ(pDriver->Dialogs().size(), 1u);
  EXPECT_TRUE(pDriver->Boxes().empty());
  // The keyboard given to the main window goes on to the register's
  // current cell, the date of the last transaction.
  SetFocus(ahControlWnd[6 * 0 + 2]);
  Pump();
  ASSERT_EQ(GetFocus(), ahControlWnd[6 * 0 + 2]);
  SetFocus(hMainWnd);
  Pump();
  EXPECT_EQ(GetFocus(), ahControlWnd[6 * 2 + 1]);
  // Closing with the account open and nothing edited asks nothing either.
  CloseProgram();
  EXPECT_FALSE(IsWindow(hMainWnd));
  EXPECT_TRUE(pDriver->Boxes().empty());
}

}  // namespace
