/*
 * Turns the curve text of a table source into a small value object and evaluates it for a level.
 * Parsing picks the form from the separators, a colon before "..", and evaluation switches on that
 * form. A text that gives no curve comes back empty, so a parsed knot curve has at least one knot.
 */
#include "Curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tables {

std::optional<Curve> Curve::parse(const std::string& text) {
    Curve curve;
    if (text.find(':') != std::string::npos) {
        curve.m_form = Form::Knots;
        std::stringstream list(text);
        std::string knot;
        while (std::getline(list, knot, ',')) {
            size_t colon = knot.find(':');
            if (colon == std::string::npos) return std::nullopt;
            int level = std::atoi(knot.substr(0, colon).c_str());
            double value = std::atof(knot.substr(colon + 1).c_str());
            // Levels have to rise strictly: evaluation walks the knots in order and divides by the
            // distance between neighbours.
            if (!curve.m_knots.empty() && level <= curve.m_knots.back().first) return std::nullopt;
            curve.m_knots.emplace_back(level, value);
        }
        if (curve.m_knots.empty()) return std::nullopt;
        return curve;
    }
    size_t dots = text.find("..");
    if (dots == std::string::npos) {
        char* end = nullptr;
        curve.m_from = curve.m_to = std::strtod(text.c_str(), &end);
        if (end == text.c_str()) return std::nullopt;
        return curve;
    }
    curve.m_form = Form::Range;
    curve.m_from = std::atof(text.substr(0, dots).c_str());
    std::string rest = text.substr(dots + 2);
    size_t caret = rest.find('^');
    curve.m_to = std::atof(rest.substr(0, caret).c_str());
    if (caret != std::string::npos) curve.m_power = std::atof(rest.substr(caret + 1).c_str());
    if (curve.m_power <= 0) return std::nullopt;
    return curve;
}

double Curve::at(int level, int first, int last) const {
    switch (m_form) {
        case Form::Constant: return m_from;
        case Form::Range: {
            // With a single level there is no distance to divide by, so the end value applies.
            double t = last > first ? double(level - first) / double(last - first) : 1.0;
            t = std::clamp(t, 0.0, 1.0);
            return m_from + (m_to - m_from) * std::pow(t, m_power);
        }
        case Form::Knots: {
            if (level <= m_knots.front().first) return m_knots.front().second;
            for (size_t i = 1; i < m_knots.size(); ++i) {
                auto [l0, v0] = m_knots[i - 1];
                auto [l1, v1] = m_knots[i];
                if (level > l1) continue;
                double t = double(level - l0) / double(l1 - l0);
                // Geometric steps need both values positive: "1:10, 5:160" at level 3 gives 10 *
                // 16^0.5 = 40. Otherwise the segment is linear.
                if (v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, t);
                return v0 + (v1 - v0) * t;
            }
            return m_knots.back().second;
        }
    }
    return 0;
}

int roundNice(double value) {
    if (value < 100) return int(std::lround(value));
    // The power of ten that leaves two digits before the point: 1234 gives 100, and 12.34 rounds
    // to 12, so 1200.
    double magnitude = std::pow(10.0, std::floor(std::log10(value)) - 1);
    return int(std::lround(value / magnitude) * magnitude);
}

}  // namespace tables
