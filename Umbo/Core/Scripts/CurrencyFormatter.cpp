/*
 * Builds the abbreviation tiers in ascending order of bound; the "K" tier, bounded by 1e6, counts
 * in thousands.
 */
#include "Umbo/Core/Scripts/CurrencyFormatter.h"

namespace Umbo {

std::vector<CurrencyFormatter>& CurrencyFormatter::Standard()
{
    static std::vector<CurrencyFormatter> _Standard {
        { 1e3, " " },
        { 1e6, "K" },
        { 1e9, "M" },
        { 1e12, "B" },
    };
    return _Standard;
}

} // namespace Umbo
