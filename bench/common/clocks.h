// The clocks the benchmarks read, in milliseconds: wall time, the CPU time of the whole process
// (every thread, the GL driver's worker threads included) and of the calling thread alone.
#pragma once

double wallMilliseconds();
double processCpuMilliseconds();
double threadCpuMilliseconds();
