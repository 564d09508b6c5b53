// How alike two transaction descriptions read, from 0 to 1.
#include "import/DescriptionSimilarity.h"

#include <algorithm>
#include <vector>

// Scores two descriptions in steps: each text is cut down to upper-case letters and digits, its
// overlapping character pairs are packed into numbers and sorted, and the two prepared forms are
// compared. A caller with many comparisons can keep the prepared form and skip the first steps.
// ComparableSimilarity relies on normalised text and sorted pairs and checks neither.
std::string NormalisedDescription(const std::string& sText) {
  std::string s;
  s.reserve(sText.size());
  for (char c : sText) {
    // ASCII letters and digits only, whatever the locale.
    if (c >= 'a' && c <= 'z')
      s += static_cast<char>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      s += c;
  }
  return s;
}

double DescriptionSimilarity(const std::string& sA, const std::string& sB) {
  return ComparableSimilarity(MakeComparable(NormalisedDescription(sA)),
                              MakeComparable(NormalisedDescription(sB)));
}

ComparableDescription MakeComparable(std::string sNormalised) {
  ComparableDescription description;
  description.sText = std::move(sNormalised);
  const std::string& s = description.sText;
  // Without this test, size() - 1 would wrap round to a huge number for an empty text.
  if (s.size() >= 2) {
    description.aPairs.reserve(s.size() - 1);
    // "AMA" gives 0x414D and 0x4D41; a pair that occurs twice is kept twice.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
      description.aPairs.push_back((unsigned char)s[i] << 8 | (unsigned char)s[i + 1]);
    std::sort(description.aPairs.begin(), description.aPairs.end());
  }
  return description;
}

double ComparableSimilarity(const ComparableDescription& descriptionA,
                            const ComparableDescription& descriptionB) {
  const std::string& a = descriptionA.sText;
  const std::string& b = descriptionB.sText;
  // Two texts without a letter or digit score 0, although they are equal.
  if (a.empty() || b.empty()) return 0.0;
  if (a == b) return 1.0;
  // A name the user shortened is the start of what the bank writes.
  const std::string& shorter = a.size() < b.size() ? a : b;
  const std::string& longer = a.size() < b.size() ? b : a;
  // "AMAZON" against "AMAZONCOM2K4SEATTLE" scores 0.9, while a start of three characters goes on
  // to the pairs.
  if (shorter.size() >= 4 && longer.compare(0, shorter.size(), shorter) == 0) return 0.9;
  if (a.size() < 2 || b.size() < 2) return 0.0;
  // Dice's coefficient over the pairs of neighbouring characters.
  const std::vector<unsigned>& pairsA = descriptionA.aPairs;
  const std::vector<unsigned>& pairsB = descriptionB.aPairs;
  std::size_t i = 0;
  std::size_t j = 0;
  std::size_t nCommon = 0;
  while (i < pairsA.size() && j < pairsB.size()) {
    if (pairsA[i] == pairsB[j]) {
      // Both sides move on, so a repeated pair counts only as often as both texts have it.
      ++nCommon;
      ++i;
      ++j;
    } else if (pairsA[i] < pairsB[j]) {
      ++i;
    } else {
      ++j;
    }
  }
  // "NIGHT" and "NACHT" have four pairs each and share only "HT": 2 * 1 / 8 = 0.25.
  return 2.0 * static_cast<double>(nCommon) / static_cast<double>(pairsA.size() + pairsB.size());
}
