#include <iostream>

#include "Tvn.h"

int main(int argc, char** argv) { return TvnMain(argc, argv, std::cout, std::cerr); }
