/*
 * Maps system languages to and from their names, and locale text to a language. Names come from a
 * table indexed by the enumerator's value. A locale is cut into lower-cased pieces: the first is
 * looked up among the language codes, and the later ones matter only for Chinese, where they
 * choose between the simplified, traditional and plain entries.
 */
#include "platform/services/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

    // Must follow the enum's order, because an enumerator's value is its index here: English is 10
    // and names[10] is "English". The size comes from Unknown, so that one has to stay the last
    // enumerator, and its name the last entry, which systemLanguageName() falls back to.
    constexpr std::array<std::string_view, static_cast<std::size_t>(SystemLanguage::Unknown) + 1> names {
        "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
        "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
        "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
        "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
        "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
        "ChineseTraditional", "Hindi", "Unknown"
    };

    // ISO 639 codes, old ones included ("iw", "in") because older devices still report them.
    constexpr std::pair<std::string_view, SystemLanguage> codes[] {
        { "af", SystemLanguage::Afrikaans }, { "ar", SystemLanguage::Arabic }, { "eu", SystemLanguage::Basque },
        { "be", SystemLanguage::Belarusian }, { "bg", SystemLanguage::Bulgarian },
        { "ca", SystemLanguage::Catalan }, { "zh", SystemLanguage::Chinese }, { "cs", SystemLanguage::Czech },
        { "da", SystemLanguage::Danish }, { "nl", SystemLanguage::Dutch }, { "en", SystemLanguage::English },
        { "et", SystemLanguage::Estonian }, { "fo", SystemLanguage::Faroese },
        { "fi", SystemLanguage::Finnish }, { "fr", SystemLanguage::French }, { "de", SystemLanguage::German },
        { "el", SystemLanguage::Greek }, { "he", SystemLanguage::Hebrew }, { "iw", SystemLanguage::Hebrew },
        { "hu", SystemLanguage::Hungarian }, { "is", SystemLanguage::Icelandic },
        { "id", SystemLanguage::Indonesian }, { "in", SystemLanguage::Indonesian },
        { "it", SystemLanguage::Italian }, { "ja", SystemLanguage::Japanese }, { "ko", SystemLanguage::Korean },
        { "lv", SystemLanguage::Latvian }, { "lt", SystemLanguage::Lithuanian },
        { "no", SystemLanguage::Norwegian }, { "nb", SystemLanguage::Norwegian },
        { "nn", SystemLanguage::Norwegian }, { "pl", SystemLanguage::Polish },
        { "pt", SystemLanguage::Portuguese }, { "ro", SystemLanguage::Romanian },
        { "ru", SystemLanguage::Russian }, { "sh", SystemLanguage::SerboCroatian },
        { "sr", SystemLanguage::SerboCroatian }, { "hr", SystemLanguage::SerboCroatian },
        { "bs", SystemLanguage::SerboCroatian }, { "sk", SystemLanguage::Slovak },
        { "sl", SystemLanguage::Slovenian }, { "es", SystemLanguage::Spanish }, { "sv", SystemLanguage::Swedish },
        { "th", SystemLanguage::Thai }, { "tr", SystemLanguage::Turkish }, { "uk", SystemLanguage::Ukrainian },
        { "vi", SystemLanguage::Vietnamese }, { "hi", SystemLanguage::Hindi },
    };

    // Lower-cased pieces of a locale: language, then script and region in any order.
    std::vector<std::string> localeParts(std::string_view locale)
    {
        // The encoding and modifier ("UTF-8", "@euro") say nothing about the language.
        locale = locale.substr(0, locale.find_first_of(".@"));
        // Starting with one empty piece means front() exists even for empty text. "zh-Hant-TW"
        // becomes "zh", "hant", "tw".
        std::vector<std::string> parts(1);
        for (char c : locale) {
            if (c == '_' || c == '-') {
                parts.emplace_back();
                continue;
            }
            // tolower() is undefined for negative values other than EOF, which a signed char above
            // 127 would give; hence the cast.
            parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return parts;
    }

    SystemLanguage chineseVariant(std::vector<std::string> const& parts)
    {
        // Piece 0 is the language itself. The first piece that decides wins, so "zh-Hans-HK" is
        // simplified although "hk" alone would make it traditional.
        for (std::size_t i = 1; i < parts.size(); ++i) {
            auto const& part = parts[i];
            if (part == "hans" || part == "cn" || part == "sg")
                return SystemLanguage::ChineseSimplified;
            if (part == "hant" || part == "tw" || part == "hk" || part == "mo")
                return SystemLanguage::ChineseTraditional;
        }
        return SystemLanguage::Chinese;
    }

} // namespace

std::string_view systemLanguageName(SystemLanguage language)
{
    // A value outside the enum, even a negative one, turns into an index past the end and reads as
    // "Unknown".
    auto index = static_cast<std::size_t>(language);
    return index < names.size() ? names[index] : names.back();
}

std::optional<SystemLanguage> systemLanguageFromName(std::string_view name)
{
    // "Unknown" is in the table too, so it yields SystemLanguage::Unknown rather than nullopt.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<SystemLanguage>(i);
    }
    return std::nullopt;
}

SystemLanguage systemLanguageFromLocale(std::string_view locale)
{
    auto parts = localeParts(locale);
    // The whole first piece has to match: "pt-BR" finds "pt", while "C", lower-cased to "c",
    // matches nothing and falls through to Unknown.
    for (auto const& [code, language] : codes) {
        if (parts.front() == code)
            return language == SystemLanguage::Chinese ? chineseVariant(parts) : language;
    }
    return SystemLanguage::Unknown;
}

} // namespace platform
