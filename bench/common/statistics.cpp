#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(p / 100.0 * double(samples.size()));
    const std::size_t index = rank < 1.0 ? 0 : std::min(samples.size(), std::size_t(rank)) - 1;
    return samples[index];
}

Spread spreadOf(const std::vector<double>& samples) {
    Spread spread;
    if (samples.empty()) return spread;
    spread.p50 = percentile(samples, 50.0);
    spread.p95 = percentile(samples, 95.0);
    spread.p99 = percentile(samples, 99.0);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    spread.min = *low;
    spread.max = *high;
    spread.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / double(samples.size());
    return spread;
}
