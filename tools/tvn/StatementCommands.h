// tvn's statement commands: import a bank's statement file into an account
// and reconcile an account against one, with the program's own engine.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// "tvn import ..." and "tvn reconcile ...": aArgs are the words after the
// command. Exit codes as the other commands, and for reconcile 1 when the
// account does not balance.
int RunStatementCommand(const std::string& sCommand, const std::vector<std::string>& aArgs, std::ostream& out,
                        std::ostream& err);

// The help text of both, for tvn --help.
extern const char* const STATEMENT_USAGE;
