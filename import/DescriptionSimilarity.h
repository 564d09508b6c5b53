// How alike two transaction descriptions read, from 0 (nothing in common)
// to 1 (the same letters and digits), whatever the case, blanks and
// punctuation: banks write "AMAZON.COM*2K4 SEATTLE" where the user typed
// "Amazon".
#pragma once

#include <string>
#include <vector>

double DescriptionSimilarity(const std::string& sA, const std::string& sB);
// Upper-case letters and digits only.
std::string NormalisedDescription(const std::string& sText);

// A description made ready to be compared with many others: normalised, and
// its pairs of neighbouring characters sorted once.
struct ComparableDescription {
  std::string sText;
  std::vector<unsigned> aPairs;
};
ComparableDescription MakeComparable(std::string sNormalised);
// DescriptionSimilarity of the two descriptions.
double ComparableSimilarity(const ComparableDescription& a, const ComparableDescription& b);
