#include "core/program.h"

int main() { return placings::runProgram(); }
