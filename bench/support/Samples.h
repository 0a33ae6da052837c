#pragma once
// A list of measured values (microseconds, counts) with the order statistics the figures quote.
#include <algorithm>
#include <vector>

namespace bench {

struct Samples {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    double Median() const { return Percentile(0.5); }
    // Nearest rank below: never a value that was not measured.
    double Percentile(double q) const {
        if (values.empty()) return 0.0;
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
    }
    double Max() const { return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end()); }
};

}  // namespace bench
