// How alike two transaction descriptions read, from 0 (nothing in common)
// to 1 (the same letters and digits), whatever the case, blanks and
// punctuation: banks write "AMAZON.COM*2K4 SEATTLE" where the user typed
// "Amazon".
#pragma once

#include <string>

double DescriptionSimilarity(const std::string& sA, const std::string& sB);
// Upper-case letters and digits only.
std::string NormalisedDescription(const std::string& sText);
