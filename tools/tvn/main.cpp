// tvn's entry point.
#include <iostream>

#include "tools/tvn/Tvn.h"

int main(int argc, char** argv) {
  // tvn writes through the C++ streams alone: no need to keep them in step
  // with C's, which costs a call per write.
  std::ios::sync_with_stdio(false);
  return TvnMain(argc, argv, std::cout, std::cerr);
}
