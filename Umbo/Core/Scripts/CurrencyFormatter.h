// CurrencyFormatter.h: one abbreviation tier of Umbo::String::toCurrency and the standard table.
#pragma once

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace Umbo {

struct CurrencyFormatter {
    // The tier takes amounts below this bound; its unit is maxValue / 1000.
    double maxValue { 0 };
    std::string output;

    CurrencyFormatter() = default;
    CurrencyFormatter(double maxValueOfTier, std::string outputOfTier)
        : maxValue(maxValueOfTier)
        , output(std::move(outputOfTier))
    {
    }

    // One shared table, built on first use: " " below a thousand, then "K", "M" and "B". A caller
    // that changes an entry changes it for every later caller.
    static std::vector<CurrencyFormatter>& Standard();
};

BOOST_DESCRIBE_STRUCT(CurrencyFormatter, (), (maxValue, output))

} // namespace Umbo
