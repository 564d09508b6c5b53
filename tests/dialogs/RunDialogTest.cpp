// The runner's own failure: no memory for the template.
#include <gtest/gtest.h>

#include "dialogs/DialogProcs.h"
#include "dialogs/DialogSpec.h"
#include "dialogs/DialogTemplate.h"
#include "dialogs/RunDialog.h"
#include "platform/Platform.h"
#include "tests/support/RecordingDriver.h"

namespace {

// Replaces the dialog runner's template allocator with one that counts its calls and returns null,
// then checks the single message box and the zero answer that RunDialog gives. The counter is
// shared by the allocator and the test, so it is cleared before the run.
int iAllocations = 0;
HGLOBAL FailAllocation(UINT, std::size_t) {
  ++iAllocations;
  return nullptr;
}

class NoMemory {
 public:
  NoMemory() { SetDialogTemplateAllocator(FailAllocation); }
  ~NoMemory() { SetDialogTemplateAllocator(nullptr); }
};

TEST(RunDialogTest, WithoutMemoryShowsInsufficientMemoryAndAnswersZero) {
  RegisterDialogSpecs();
  RecordingDriver driver;
  // Lives to the end of the scope, so the failing allocator is taken out again however the test
  // ends.
  NoMemory noMemory;
  iAllocations = 0;
  HWND hOwner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(RunDialog(hOwner, DLG_ABOUT, AboutDlgProc, 0), 0);
  EXPECT_EQ(iAllocations, 1);
  ASSERT_EQ(driver.aBoxes.size(), 1u);
  EXPECT_EQ(driver.aBoxes[0].sText, "Insufficient memory.");
  EXPECT_EQ(driver.aBoxes[0].sCaption, "Tavrenn");
  EXPECT_EQ(driver.aBoxes[0].uType, MB_OK);  // no icon
  EXPECT_EQ(driver.aBoxes[0].hOwner, hOwner);
  EXPECT_TRUE(driver.aBeeps.empty());
}

}  // namespace
