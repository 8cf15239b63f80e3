// DefaultCharts.h: the chart texts of the 57 default songs, made once per benchmark process.
#pragma once

#include "content/pack/ContentPack.h"

#include <string>
#include <vector>

namespace bench {

inline std::vector<std::string> const& chartTexts()
{
    static std::vector<std::string> const texts = [] {
        content::ContentPack const pack;
        std::vector<std::string> all;
        for (auto const& song : pack.songs())
            all.push_back(pack.chartText(song.id));
        return all;
    }();
    return texts;
}

inline std::size_t chartBytes()
{
    std::size_t bytes = 0;
    for (auto const& text : chartTexts())
        bytes += text.size();
    return bytes;
}

} // namespace bench
