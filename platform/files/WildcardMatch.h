// Matching of a file name against a pattern with '*' (any run of characters,
// also none) and '?' (exactly one character), without regard to the case of
// ASCII letters. "*.*" matches every name, with or without a dot, as the
// folder searches of the program expect.
#pragma once

bool WildcardMatch(const char* pattern, const char* name);
