// The Edit menu's commands on the current row's transaction.
#pragma once

// Inserts a blank transaction above the current row and puts the cursor into
// its date cell; nothing happens while the row has no valid date.
void NewTransaction();
// Removes the current row's transaction and saves; the last transaction of an
// account is never removed. The caller has asked "Are you sure?".
void DeleteTransaction();
