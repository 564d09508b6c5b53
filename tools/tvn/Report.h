// "tvn report": the reports' monthly totals and top descriptions as text or CSV.
#pragma once

#include <iosfwd>

#include "tools/tvn/Tvn.h"

// Options --from DATE, --to DATE (YYYY-MM-DD, both included) and --csv.
int RunReportCommand(const CommandArgs& args, std::ostream& out, std::ostream& err);

extern const char* const REPORT_USAGE;
