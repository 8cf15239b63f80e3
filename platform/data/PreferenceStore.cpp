// PreferenceStore.cpp: the values in memory, their JSON file, and the dirty flag.
#include "platform/data/PreferenceStore.h"

#include "platform/data/Files.h"
#include "platform/data/Json.h"

namespace platform {

// Keeps int and string preferences in a sorted map and carries them to and from one JSON file.
// load() fixes the path and fills the map; getters and setters then touch memory alone, and save()
// writes the whole map back. Setters and deletes raise m_dirty only when something really changes,
// which lets save() skip needless writes. m_leftUntouched, set by a failed load, blocks save()
// until another load clears it.
std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const
{
    auto found = m_values.find(key);
    if (found == m_values.end())
        return defaultValue;
    if (auto const* value = std::get_if<std::int32_t>(&found->second))
        return *value;
    return 0;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value)
{
    auto found = m_values.find(key);
    // Variants are equal only when they hold the same alternative, so setting 3 over a stored "3"
    // is a change: it replaces the string and marks the store dirty.
    if (found != m_values.end() && found->second == Value(value))
        return;
    m_values.insert_or_assign(std::string(key), value);
    m_dirty = true;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const
{
    auto found = m_values.find(key);
    if (found == m_values.end())
        return std::string(defaultValue);
    if (auto const* value = std::get_if<std::string>(&found->second))
        return *value;
    return {};
}

void PreferenceStore::setString(std::string_view key, std::string_view value)
{
    auto found = m_values.find(key);
    if (found != m_values.end()) {
        // get_if gives null when the key holds an int, so that case falls through and the int is
        // replaced by the string.
        if (auto const* current = std::get_if<std::string>(&found->second); current && *current == value)
            return;
    }
    m_values.insert_or_assign(std::string(key), std::string(value));
    m_dirty = true;
}

bool PreferenceStore::hasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

void PreferenceStore::deleteKey(std::string_view key)
{
    auto found = m_values.find(key);
    if (found == m_values.end())
        return;
    m_values.erase(found);
    m_dirty = true;
}

void PreferenceStore::deleteAll()
{
    // Clearing an empty store must not mark it dirty, or the next save() would write a file for
    // nothing.
    if (m_values.empty())
        return;
    m_values.clear();
    m_dirty = true;
}

namespace {

using Values = std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>>;

// All or nothing: a file with one bad value is damaged as a whole.
Result<Values> parseValues(std::string_view text)
{
    auto parsed = Json::parse(text);
    if (!parsed)
        return parsed.error();
    if (!parsed->is_object())
        return fail("not a JSON object");
    Values values;
    for (auto const& [key, value] : parsed->items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
            continue;
        }
        std::int32_t number = 0;
        // The integer test comes first so that true or 1.5 is refused rather than handed to decode
        // for conversion.
        if (!value.is_number_integer() || !Json::decode(value, number, key))
            return fail(key + " is neither a 32-bit integer nor a string");
        values.emplace(key, number);
    }
    return values;
}

} // namespace

Result<void> PreferenceStore::load(std::string_view path)
{
    // Set before the read, so that save() has its target even when this load fails.
    m_path = std::string(path);
    m_values.clear();
    m_leftUntouched.clear();
    m_dirty = false;
    using State = Files::Stored::State;
    auto stored = Files::readStoredOrSetAside(path, maxFileBytes);
    if (stored.state == State::Unreadable) {
        m_leftUntouched = stored.problem;
        return fail("could not read the preferences at " + m_path + ": " + stored.problem);
    }
    // The old file has been moved away here, so m_leftUntouched stays empty and a later save() may
    // write a new one.
    if (stored.state == State::SetAside)
        return fail("could not read the preferences at " + m_path + " (set aside as " + stored.setAsideAs
            + "): " + stored.problem);
    if (stored.state != State::Read)
        return {};
    auto const text = Files::withoutByteOrderMark(
        std::string_view(reinterpret_cast<char const*>(stored.bytes.data()), stored.bytes.size()));
    auto values = parseValues(text);
    if (!values) {
        // The next save replaces the damaged file, so keep its bytes beside it for a person to
        // look at; without a copy it must stay.
        auto kept = Files::keepDamagedCopy(m_path, stored.bytes);
        if (!kept)
            m_leftUntouched = "no copy of the damaged file could be kept";
        return fail("damaged preferences at " + m_path + " ("
            + (kept ? "kept as " + *kept : "could not keep a copy: " + kept.error().message)
            + "): " + values.error().message);
    }
    // Reached only once the whole file has parsed; every failure above leaves the map empty. The
    // move needs Values to stay the same type as m_values.
    m_values = std::move(*values);
    return {};
}

Result<void> PreferenceStore::save()
{
    if (m_path.empty())
        return fail("the preferences have no file: load one first");
    if (!m_dirty)
        return {};
    // Tested after the dirty flag, so an unchanged store still saves without error while its file
    // is protected.
    if (!m_leftUntouched.empty())
        return fail("the preferences at " + m_path + " are left untouched: " + m_leftUntouched);
    Json::Value document = Json::Value::object();
    for (auto const& [key, value] : m_values)
        std::visit([&, &key = key](auto const& held) { document[key] = held; }, value);
    if (auto written = Files::writeAllText(m_path, Json::dump(document)); !written)
        return fail("could not save the preferences: " + written.error().message);
    // Cleared only after the write succeeded, so a failed save() can be tried again.
    m_dirty = false;
    return {};
}

} // namespace platform
