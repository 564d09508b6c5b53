// View > Reports...: the reports window over the open account, following
// it as it changes.
#pragma once

#include "platform/Platform.h"
#include "platform/PlatformReports.h"
#include "register/model/ReportFigures.h"

void ReportsCommand(HWND hWnd, WORD iId);

// The period the reports cover for a choice, today and the open account.
ReportPeriod ReportsPeriodFor(int iPeriod);
// The view of the open account's figures for the period chosen last.
ReportsView BuildReportsView();
// Shows the figures again (the account changed, or another one is open).
void RefreshReports();
