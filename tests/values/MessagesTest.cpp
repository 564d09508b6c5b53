// Tests of the date messages in each format.
#include <gtest/gtest.h>

#include <string>

#include "common/MessageReporter.h"
#include "platform/Platform.h"
#include "support/RecordingDriver.h"
#include "values/DateValue.h"

namespace {

// Checks the message boxes that the date errors and the message reporter put up. A RecordingDriver
// on the stack collects boxes, beeps and their order as lists, which the tests then compare with
// the expected wording, caption, style and owner. The window handles are plain numbers cast to
// HWND, good for comparing only.
HWND FakeWindow(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

TEST(DateMessages, EachKindInEachFormat) {
  struct Case {
    int iFormat;
    int iKind;
    const char* szText;
  };
  const Case cases[] = {
      {0, DATE_ERROR_REGISTER,
       "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04) or delete this transaction."},
      {1, DATE_ERROR_STATEMENT, "Enter a valid date in the following format DD/MM/YY (i.e. 31/12/04)."},
      {2, DATE_ERROR_RANGE_FROM,
       "Enter a valid \"Range From\" date in the following format YY/MM/DD (i.e. 04/12/31)."},
      {3, DATE_ERROR_RANGE_TO,
       "Enter a valid \"Range To\" date in the following format YY/DD/MM (i.e. 04/31/12)."},
      {3, DATE_ERROR_REGISTER,
       "Enter a valid date in the following format YY/DD/MM (i.e. 04/31/12) or delete this transaction."},
      // An unknown kind gives the plain message rather than reading past the table.
      {0, 4, "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04)."},
      {0, -1, "Enter a valid date in the following format MM/DD/YY (i.e. 12/31/04)."},
  };
  for (const Case& c : cases) {
    // A new driver for each case starts with empty lists, so the counts below belong to this one
    // call. It has to exist before ShowDateError runs.
    RecordingDriver driver;
    DateValue date;
    date.SetDateFormat(c.iFormat);
    date.ShowDateError(FakeWindow(0x44), c.iKind);
    // ASSERT, because aBoxes[0] below must not be read when no box was recorded.
    ASSERT_EQ(driver.aBoxes.size(), 1u);
    const RecordingDriver::Box& box = driver.aBoxes[0];
    EXPECT_EQ(box.sText, c.szText);
    EXPECT_EQ(box.sCaption, "Incorrect Date Format");
    EXPECT_EQ(box.uType, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(box.hOwner, FakeWindow(0x44));
    // The default beep sounds first.
    EXPECT_EQ(driver.aBeeps, std::vector<UINT>{0});
    // The separate lists cannot tell which came first; only the event list shows the beep before
    // the box.
    EXPECT_EQ(driver.aEvents, (std::vector<std::string>{"beep", "box"}));
  }
}

TEST(Reporter, ShowsDataEntryErrorOwnedByItsOwner) {
  EXPECT_EQ(TheMessageReporter.GetOwner(), nullptr);
  EXPECT_STREQ(TheMessageReporter.GetCaption(), "Data Entry Error");
  RecordingDriver driver;
  // Reports go through the ErrorReporter base, as for a caller that knows nothing of windows,
  // while the owner is set on the concrete object; both are the same object.
  ErrorReporter& reporter = TheMessageReporter;
  reporter.Report("The available credit will be too large to display correctly.");
  TheMessageReporter.SetOwner(FakeWindow(0x99));
  reporter.Report("second");
  // The reporter outlives this test, so the owner is put back to the null that the first line
  // expects.
  TheMessageReporter.SetOwner(nullptr);
  ASSERT_EQ(driver.aBoxes.size(), 2u);
  EXPECT_EQ(driver.aBoxes[0].hOwner, nullptr);
  EXPECT_EQ(driver.aBoxes[0].sText, "The available credit will be too large to display correctly.");
  EXPECT_EQ(driver.aBoxes[0].sCaption, "Data Entry Error");
  EXPECT_EQ(driver.aBoxes[0].uType, MB_OK | MB_ICONINFORMATION);
  EXPECT_EQ(driver.aBoxes[1].hOwner, FakeWindow(0x99));
  EXPECT_TRUE(driver.aBeeps.empty()) << "a report comes without a beep";
}

}  // namespace
