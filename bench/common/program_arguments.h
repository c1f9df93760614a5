// What the benchmarks' command lines share: "--name=value" options and the folder a benchmark
// runs from, where the programs it starts lie beside it.
#pragma once

#include <string>

// Whether text begins with prefix (an option's "--name=").
bool startsWith(const char* text, const char* prefix);

// The folder of the running program, or "." when the system cannot say.
std::string ownDirectory();
