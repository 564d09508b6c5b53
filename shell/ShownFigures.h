// Today's date key, and dates and amounts as the main window's lines and
// the reports window show them.
#pragma once

#include <string>

// YYYYMMDD of today, local time.
std::string TodayKey();
// A date key in the chosen date format; empty for an empty key.
std::string DateText(const std::string& sKey);
// Two decimals with the thousands commas, or the star forms.
std::string AmountText(double dValue);
