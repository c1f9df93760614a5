// Order statistics of a series of measurements.
#pragma once

#include <vector>

struct Spread {
    double p50 = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double min = 0.0;
    double max = 0.0;
    double mean = 0.0;
};

// The p-th percentile (0 to 100) by the nearest-rank method: the smallest sample that at least
// p percent of the samples do not exceed. Zero for an empty series.
double percentile(std::vector<double> samples, double p);

Spread spreadOf(const std::vector<double>& samples);
