// SystemLanguage.h: the device's system language, as the names the program sends and keys on.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown, // The device could not tell.
};

// "English", "SerboCroatian", "Unknown": the enumerator's name as written above.
std::string_view systemLanguageName(SystemLanguage language);
// The inverse of systemLanguageName(); none for a name not in the list (case matters).
std::optional<SystemLanguage> systemLanguageFromName(std::string_view name);
// A POSIX or BCP 47 locale ("fr_FR.UTF-8", "zh-Hant-TW", "pt-BR") mapped to the list; Unknown for
// "C", "POSIX", empty text and languages the list lacks. Plain "zh" is Chinese; mainland and
// Singapore Chinese are ChineseSimplified; Taiwan, Hong Kong and Macau Chinese ChineseTraditional.
SystemLanguage systemLanguageFromLocale(std::string_view locale);

} // namespace platform
