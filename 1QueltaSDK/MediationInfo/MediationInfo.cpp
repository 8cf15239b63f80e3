/*
 * Turns the plugin's text report on ad networks into AdsInformation records, one list for rewarded
 * video and one for interstitials. Each public query calls the plugin through CallPlugin, and Read
 * cuts the answer into entries at "$$$" and into fields at "~~~". A failed call or an empty answer
 * gives no list at all, while a malformed entry is logged and skipped so that the others survive.
 */
#include "1QueltaSDK/MediationInfo/MediationInfo.h"

#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/data/NumberText.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Services.h"

#include <string_view>
#include <utility>

namespace QueltaSDK {

namespace {

// Cuts at every separator and drops the empty pieces.
std::vector<std::string> split(std::string_view text, std::string_view separator)
{
    // The separator must not be empty, or start would stop moving. Dropped pieces shift the later
    // ones: "0~~~~~~1~~~{}" gives the three pieces 0, 1 and {}, not four.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto const cut = text.find(separator, start);
        auto const end = cut == std::string_view::npos ? text.size() : cut;
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        if (cut == std::string_view::npos)
            break;
        start = cut + separator.size();
    }
    return pieces;
}

// As the plugin's own integer reading: blanks around and a sign in front are allowed (" 1", "+1").
std::optional<std::int32_t> parseInt(std::string_view text)
{
    auto const value = platform::NumberText::parseInteger(text);
    // A value beyond 32 bits, such as 3000000000, counts as unreadable instead of being cut down
    // by the cast.
    if (!value || !std::in_range<std::int32_t>(*value))
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool blank(std::optional<std::string> const& text)
{
    return !text || text->find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

} // namespace

std::optional<std::vector<AdsInformation>> MediationInfo::GetAdsInformation()
{
    return Read(GetAdsInformationString(), Side::RewardedVideo);
}

std::optional<std::vector<AdsInformation>> MediationInfo::GetInterstitialInformation()
{
    return Read(GetInterstitialInformationString(), Side::Interstitial);
}

std::optional<AdsInformation> MediationInfo::GetAvailableAdsInformation()
{
    return FirstAvailable(GetAdsInformation());
}

std::optional<AdsInformation> MediationInfo::GetAvailableInterstitialInformation()
{
    return FirstAvailable(GetInterstitialInformation());
}

std::optional<std::string> MediationInfo::GetAdsInformationString()
{
    return CallPlugin("GetAdsInformation");
}

std::optional<std::string> MediationInfo::GetInterstitialInformationString()
{
    return CallPlugin("GetInterstitialInformation");
}

std::optional<std::string> MediationInfo::CallPlugin(char const* function)
{
    try {
        auto plugin = platform::Services::androidBridge().createObject("quelta.mediationinfo.AdsInformation");
        // NOTE: The object is released by its handle too, when the call throws.
        auto text = plugin.callStaticString(function);
        plugin.release();
        return text;
    } catch (platform::AndroidBridgeError const& error) {
        platform::Log::error("MediationInfo: " + error.fullText());
    } catch (std::exception const& error) {
        platform::Log::error(std::string("MediationInfo: ") + error.what());
    }
    // Reached only after a handler above has logged the failure, so callers get none instead of
    // the exception.
    return std::nullopt;
}

std::optional<AdsInformation> MediationInfo::FirstAvailable(
    std::optional<std::vector<AdsInformation>> records)
{
    if (!records)
        return std::nullopt;
    // The list is this function's own parameter, so moving a record out of it takes nothing from
    // the caller.
    for (auto& record : *records) {
        if (record.Available())
            return std::move(record);
    }
    return std::nullopt;
}

std::optional<std::vector<AdsInformation>> MediationInfo::Read(
    std::optional<std::string> const& text, Side side)
{
    // None means there was no report. A report whose entries are all rejected below still returns
    // a list, an empty one.
    if (!text || text->empty())
        return std::nullopt;
    char const* const prefix
        = side == Side::RewardedVideo ? "GetAdsInformation: " : "GetInterstitialInformation: ";
    std::vector<AdsInformation> records;
    // One running index for the whole text: entries that fall back to the controller list take
    // its instances one after the other.
    std::size_t k = 0;
    for (auto const& entry : split(*text, "$$$")) {
        auto const fields = split(entry, "~~~");
        if (fields.size() < 4) {
            platform::Log::error(std::string(prefix) + "an entry needs 4 fields, this one has "
                + std::to_string(fields.size()));
            continue;
        }
        // The index only has to be an integer: its value is not used, and the records keep the
        // order of the text.
        if (!parseInt(fields[0])) {
            platform::Log::error(std::string(prefix) + "the index \"" + fields[0] + "\" is not an integer");
            continue;
        }
        auto const& name = fields[1];
        // An unreadable state does not reject the entry: it becomes -1, which is not 1, so the
        // record stays in the list as unavailable.
        auto const state = parseInt(fields[2]).value_or(-1);
        auto const& json = fields[3];
        AdsInfoJsonObject info;
        // Some networks give their ids as numbers: read leniently, a numeric id is its text.
        if (auto read = platform::Json::read(json, info, platform::Json::Conversion::Lenient); !read) {
            platform::Log::error(std::string(prefix) + read.error().message);
            continue;
        }

        std::optional<std::string> id;
        // The first member present decides, even when its text is blank: an empty placementId
        // beside a filled zoneId leads on to the controller list, not to zoneId.
        for (auto const* member :
            { &info.placementId, &info.PlacementId, &info.adUnitId, &info.zoneId, &info.unitId }) {
            if (*member) {
                id = *member;
                break;
            }
        }
        if (blank(id) && info.controllerConfig && info.controllerConfig->instancesMap) {
            auto const& map = *info.controllerConfig->instancesMap;
            auto const& list = side == Side::RewardedVideo ? map.rewardedVideo : map.interstitial;
            // Only the first config of the list is consulted, and each optional level is checked
            // before it is opened.
            if (list && !list->empty() && list->front() && list->front()->instances
                && k < list->front()->instances->size()) {
                id = (*list->front()->instances)[k];
                // k moves only when an instance is taken. If three entries without an id of their
                // own each carry the instances a and b, the first gets a, the second b, and the
                // third, at k = 2, gets "default".
                ++k;
            }
        }
        // Also catches an instance that is null or blank. From here on id holds a value, which *id
        // below relies on.
        if (blank(id))
            id = "default";
        records.emplace_back(name, state, *id, json);
    }
    return records;
}

} // namespace QueltaSDK
