#include <iostream>

#include "tools/tvn/Tvn.h"

int main(int argc, char** argv) { return TvnMain(argc, argv, std::cout, std::cerr); }
