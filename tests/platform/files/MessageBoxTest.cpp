// Tests of MessageBoxA and MessageBeep through their presenters.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"
#include "support/RecordingDriver.h"

namespace {

// Follows a message box or beep down its three possible routes: a living RecordingDriver answers
// first, then the presenter that was set, and with neither the box is written to standard error
// and gets a fixed answer. The presenters used here write to one shared record, which the fixture
// resets before each test, and the fixture removes them afterwards. Window handles are plain
// numbers cast to HWND, which the tests only compare.
HWND FakeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

struct PresenterCall {
  int iCalls = 0;
  HWND hOwner = nullptr;
  std::string sText;
  std::string sCaption;
  UINT uType = 0;
  // Starts at a value that differs from the types the tests beep with, 0 and MB_ICONQUESTION, so
  // an untouched field cannot pass for a recorded beep.
  UINT uBeep = 0xFFFF;
  int iBeeps = 0;
};
// Global because the presenters are free functions with no object of their own to record into.
PresenterCall presented;

int RecordingPresenter(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  ++presented.iCalls;
  presented.hOwner = hWnd;
  presented.sText = lpText;
  presented.sCaption = lpCaption;
  presented.uType = uType;
  // An answer that neither the driver nor standard error gives in these tests, so seeing it
  // returned by MessageBoxA proves that it came from here.
  return IDRETRY;
}

void RecordingBeep(UINT uType) {
  ++presented.iBeeps;
  presented.uBeep = uType;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { presented = PresenterCall{}; }
  // Runs even when an ASSERT ends the test early, so no presenter stays set for the next test.
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SetBeepPresenter(nullptr);
  }
};

TEST_F(MessageBoxTest, DriverSeesEveryBoxAndItsAnswerIsReturned) {
  RecordingDriver driver;
  EXPECT_EQ(GetModalDriver(), &driver);
  // Answers are used up in the order queued: the first box gets IDYES, the second IDNO, and the
  // third finds the queue empty and gets IDOK.
  driver.QueueAnswer(IDYES);
  driver.QueueAnswer(IDNO);
  EXPECT_EQ(MessageBoxA(FakeWindow(0x10), "Are you sure?", "Delete", MB_YESNO | MB_ICONQUESTION), IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "Second", "Two", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Third", "Three", MB_OK), IDOK);
  ASSERT_EQ(driver.aBoxes.size(), 3u);
  EXPECT_EQ(driver.aBoxes[0].hOwner, FakeWindow(0x10));
  EXPECT_EQ(driver.aBoxes[0].sText, "Are you sure?");
  EXPECT_EQ(driver.aBoxes[0].sCaption, "Delete");
  EXPECT_EQ(driver.aBoxes[0].uType, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(driver.aBoxes[2].sCaption, "Three");
}

TEST_F(MessageBoxTest, DriverComesBeforeThePresenterAndIsRemovedAgain) {
  SetMessageBoxPresenter(RecordingPresenter);
  SetBeepPresenter(RecordingBeep);
  {
    // The inner scope ends the driver's life while both presenters stay set, so the same calls
    // reach the presenters after it without setting them again.
    RecordingDriver driver;
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK), IDOK);
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(driver.aBoxes.size(), 1u);
    EXPECT_EQ(driver.aBeeps, std::vector<UINT>{0});
    EXPECT_EQ(presented.iCalls, 0);
    EXPECT_EQ(presented.iBeeps, 0);
  }
  EXPECT_EQ(GetModalDriver(), nullptr);
  EXPECT_EQ(MessageBoxA(FakeWindow(0x20), "shown", "Caption", MB_OK | MB_ICONINFORMATION), IDRETRY);
  EXPECT_EQ(presented.iCalls, 1);
  EXPECT_EQ(presented.hOwner, FakeWindow(0x20));
  EXPECT_EQ(presented.sText, "shown");
  EXPECT_EQ(presented.sCaption, "Caption");
  EXPECT_EQ(presented.uType, MB_OK | MB_ICONINFORMATION);
  EXPECT_TRUE(MessageBeep(MB_ICONQUESTION));
  EXPECT_EQ(presented.iBeeps, 1);
  EXPECT_EQ(presented.uBeep, MB_ICONQUESTION);
}

TEST_F(MessageBoxTest, WithoutPresenterTheBoxGoesToStandardErrorAndChangesNothing) {
  struct Case {
    UINT uType;
    int iAnswer;
  };
  // Each type gets the answer that agrees to nothing: Cancel where the box has it, No for a plain
  // yes/no box, and OK where there is no other button.
  const Case cases[] = {
      {MB_OK | MB_ICONINFORMATION, IDOK},
      {MB_YESNO | MB_ICONQUESTION, IDNO},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNOCANCEL, IDCANCEL},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    int iAnswer = MessageBoxA(nullptr, "Unable to open\nthe file.", "File Read Error", c.uType);
    std::string sOutput = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(iAnswer, c.iAnswer) << "type " << c.uType;
    // The line break inside the text comes out as a space, which keeps each box on one line of
    // output.
    EXPECT_EQ(sOutput, "File Read Error: Unable to open the file.\n");
  }
  EXPECT_TRUE(MessageBeep(0));
}

TEST_F(MessageBoxTest, CountsEveryAnsweredBoxWhoeverAnswered) {
  // The counter also holds boxes from earlier tests, so the checks compare with this starting
  // value and not with zero.
  unsigned long ulBefore = MessageBoxCount();
  {
    RecordingDriver driver;
    MessageBoxA(nullptr, "a", "b", MB_OK);
    MessageBeep(0);
    // One more and not two: the beep is not counted.
    EXPECT_EQ(MessageBoxCount(), ulBefore + 1);
  }
  SetMessageBoxPresenter(RecordingPresenter);
  MessageBoxA(nullptr, "a", "b", MB_OK);
  EXPECT_EQ(MessageBoxCount(), ulBefore + 2);
  SetMessageBoxPresenter(nullptr);
  ::testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "a", "b", MB_OK);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(MessageBoxCount(), ulBefore + 3);
}

TEST_F(MessageBoxTest, StandardErrorTextIsUtf8) {
  ::testing::internal::CaptureStderr();
  // The bytes are Windows-1252: 0xE9 is U+00E9 and becomes C3 A9, 0x80 is the euro sign U+20AC and
  // becomes E2 82 AC. The literal is split before the 5 because a hex escape takes in every hex
  // digit that follows, and would read \x805.
  MessageBoxA(nullptr,
              "Caf\xE9 \x80"
              "5",
              "Entry Error", MB_OK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Entry Error: Caf\xC3\xA9 \xE2\x82\xAC"
            "5\n");
}

}  // namespace
