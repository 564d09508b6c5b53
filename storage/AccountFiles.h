// The account files of the account folder as the account set-up sees them:
// how many there are, and the name a newly created account gets.
#pragma once

// The number of account files in the account folder (every *.TVN file the
// account lists show, the two slot files included).
int CountAccountFiles();
// szAccountPath := the path of the first of CARD1.TVN, CARD2.TVN, ... that
// does not exist yet. SAMPLE.TVN is never chosen. Answers 1, or 0 with
// szAccountPath empty when the account folder is unknown or no name is free.
int FindFreeAccountSlot();
