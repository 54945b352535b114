#pragma once

#include <string>
#include <vector>

// Figures of one quantity measured many times on a shared, noisy machine:
// medians and quartiles rather than means, and how far a median can be
// trusted.

double median(std::vector<double> values);
// The value below which a fraction q of the values lie (linear between ranks).
double quantile(std::vector<double> values, double q);
// "low-high" with one decimal; empty for no values.
std::string range(const std::vector<double>& values);

// a[i] / b[i] for each pair: figures taken in the same round, under the same
// load.
std::vector<double> pairedRatios(const std::vector<double>& a, const std::vector<double>& b);

// The 95 % interval of the median, by resampling with replacement
// (percentile bootstrap, fixed seed, so a run prints the same interval for
// the same figures).
struct Interval {
    double low;
    double high;
};
Interval medianInterval(const std::vector<double>& values);
