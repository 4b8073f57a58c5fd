#pragma once
// Value curves of the table sources.
//   "a .. b"        from a at the first level to b at the last, linear
//   "a .. b ^p"     the same along t^p (p > 1 rises late, p < 1 early)
//   "l1:v1, l2:v2"  knots: geometric between neighbouring knots, flat outside them
//   "v"             the same value everywhere
#include <optional>
#include <string>
#include <vector>

namespace tables {

class Curve {
public:
    static std::optional<Curve> parse(const std::string& text);

    // Level runs from first to last (inclusive).
    double at(int level, int first, int last) const;

private:
    enum class Form { Constant, Range, Knots } m_form = Form::Constant;
    double m_from = 0, m_to = 0, m_power = 1;
    std::vector<std::pair<int, double>> m_knots;
};

// Prices and big values rounded to two significant digits (1234 -> 1200, 56789 -> 57000).
int roundNice(double value);

}  // namespace tables
