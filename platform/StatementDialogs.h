// The windows of statement import that the dialog tables cannot build: the
// desktop's file dialog, the column mapping of a CSV file, the review of a
// statement's lines and the reconciliation report. The program fills plain
// models; the GUI half shows them. Texts are Windows-1252, like every text
// of the program.
#pragma once

#include <string>
#include <vector>

#include "platform/PlatformTypes.h"

// The file dialog, opening in the user's Downloads folder, filtered to
// statement files. True with the chosen path; false when cancelled.
bool ChooseStatementFile(HWND hOwner, std::string& sPath);

// ---- CSV columns --------------------------------------------------------------
struct CsvMappingChoice {
  std::vector<std::string> aColumns;               // the header's names (or "Column 1" ...)
  std::vector<std::vector<std::string>> aPreview;  // the first lines, field by field
  int iDate = -1;                                  // index into aColumns, -1 none
  int iDateOrder = 0;                              // 0 month/day/year, 1 day/month/year, 2 year/month/day
  int iDescription = -1;
  bool bSplit = false;  // separate charge and credit columns
  int iAmount = -1;
  int iCharge = -1;
  int iCredit = -1;
  bool bNegativeIsCharge = true;
  bool bDecimalComma = false;
  bool bWindows1252 = false;  // else UTF-8
};

// What the lines read as under a mapping, for the preview ("04/03/24 CAFE
// LUNA 45.10 charge" or why they do not read).
class CsvPreviewSource {
 public:
  virtual ~CsvPreviewSource() = default;
  virtual std::vector<std::string> ReadAs(const CsvMappingChoice& choice) = 0;
};

// True when the user accepted the mapping (choice then holds it).
bool RunCsvMappingDialog(HWND hOwner, CsvMappingChoice& choice, CsvPreviewSource& preview);

// ---- Review -------------------------------------------------------------------
struct ReviewLineText {
  std::string sState;  // "Matched", "New", "Imported before", "Left out", "Differs"
  std::string sDate;
  std::string sDescription;
  std::string sAmount;
  std::string sRegister;  // the register line it matched, or what differs
};

// The review's content and what the user may do with each line. Every
// action changes the model; the dialog then reads it again.
class StatementReviewModel {
 public:
  virtual ~StatementReviewModel() = default;
  virtual std::string Heading() = 0;
  virtual int LineCount() = 0;
  virtual ReviewLineText Line(int iLine) = 0;
  // The open register transactions of the period that no line matched.
  virtual std::vector<std::string> Unmatched() = 0;
  virtual bool CanLeaveOut(int iLine) = 0;
  virtual void ToggleLeaveOut(int iLine) = 0;
  virtual bool CanUnmatch(int iLine) = 0;
  virtual void Unmatch(int iLine) = 0;
  // The register transactions a line may be matched with by hand.
  virtual std::vector<std::string> Candidates(int iLine) = 0;
  virtual void MatchWith(int iLine, int iCandidate) = 0;
  // The statement's closing balance as text ("" when the file has none).
  virtual std::string ClosingText() = 0;
};

struct ReviewAnswer {
  bool bReconcile = false;
  std::string sClosing;  // as typed, when reconciling
};

// IDOK when the user accepted, IDCANCEL otherwise.
int RunStatementReview(HWND hOwner, StatementReviewModel& model, ReviewAnswer& answer);

// ---- Reconciliation report ----------------------------------------------------
class ReconcileReportModel {
 public:
  virtual ~ReconcileReportModel() = default;
  virtual std::string Summary() = 0;  // "Your account balanced." or the difference
  virtual std::vector<std::string> Differences() = 0;
  virtual bool CanAdd(int iDifference) = 0;
  virtual void Add(int iDifference) = 0;  // adds the missing line; the report is read again
  virtual bool CanGoTo(int iDifference) = 0;
};

// Answers the difference whose register line the user wants to go to, or
// -1 when the report was closed.
int RunReconcileReport(HWND hOwner, ReconcileReportModel& model);

// ---- Test seam ----------------------------------------------------------------
// A test installs a driver; each of these windows then calls it once it is
// shown, and the driver acts on it through the functions below as a person
// would (selecting a row, pressing a button). When the driver returns and
// the window is still open it is cancelled, so that no test waits.
class StatementDialogDriver {
 public:
  virtual ~StatementDialogDriver() = default;
  // The file dialog: true with a path to answer it, false to cancel.
  virtual bool OnChooseFile(std::string& sPath) = 0;
  virtual void OnDialog(void* pDialog, const char* szKind) = 0;  // "mapping", "review", "report"
};
void SetStatementDialogDriver(StatementDialogDriver* pDriver);

// Acting on an open statement window (pDialog as the driver was given it):
// selects a row of its list, presses the button with the text (as shown,
// without "&"), ticks a check box, types into the edit with the label,
// chooses in a drop-down list; and reads what a row shows, for assertions.
void StatementDialogSelect(void* pDialog, int iRow);
bool StatementDialogPress(void* pDialog, const char* szButton);
void StatementDialogCheck(void* pDialog, const char* szBox, bool bChecked);
void StatementDialogType(void* pDialog, const char* szLabel, const char* szText);
bool StatementDialogChoose(void* pDialog, const char* szLabel, int iIndex);
std::vector<std::string> StatementDialogRows(void* pDialog);
// Saves the window as a PNG (for the README's picture).
bool StatementDialogGrab(void* pDialog, const char* szPngPath);
