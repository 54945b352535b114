/*
 * Turns repeated measurements into robust figures: quantiles, a printed range, ratios of paired
 * runs and a bootstrap interval. The median is the 0.5 quantile, and the interval takes quantiles
 * of many resampled medians, so the interpolation in quantile decides all of them.
 */
#include "Sample.h"

#include <algorithm>
#include <cstdio>
#include <random>

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

// Takes its values by copy because it sorts them. For 10, 20, 30, 40 and q = 0.25 the rank is
// 0.75, which gives 10 + 0.75 * 10 = 17.5.
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    double rank = q * double(values.size() - 1);
    std::size_t below = std::size_t(rank);
    // Reached with a single value or q = 1, where no upper neighbour exists to interpolate
    // towards.
    if (below + 1 >= values.size())
        return values.back();
    double part = rank - double(below);
    return values[below] + part * (values[below + 1] - values[below]);
}

std::string range(const std::vector<double>& values) {
    if (values.empty())
        return "";
    auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.1f-%.1f", *low, *high);
    return text;
}

namespace {

std::vector<double> resampled(const std::vector<double>& values, std::mt19937& random) {
    // Needs at least one value: size() - 1 would wrap round on an empty list. medianInterval
    // returns before that.
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    std::vector<double> drawn(values.size());
    for (double& value : drawn)
        value = values[pick(random)];
    return drawn;
}

} // namespace

std::vector<double> pairedRatios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    // Stops at the shorter list; figures without a partner are left out.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        ratios.push_back(a[i] / b[i]);
    return ratios;
}

Interval medianInterval(const std::vector<double>& values) {
    if (values.empty())
        return {0, 0};
    const int resamples = 2000;
    std::mt19937 random(12345);
    std::vector<double> medians;
    for (int i = 0; i < resamples; ++i)
        medians.push_back(median(resampled(values, random)));
    // Of 2000 medians, rank 0.025 * 1999 = 49.975 falls between the 50th and 51st smallest.
    return {quantile(medians, 0.025), quantile(medians, 0.975)};
}
