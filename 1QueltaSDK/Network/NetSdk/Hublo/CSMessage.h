// CSMessage.h: the base of every client-to-server message, stamped with the local wall clock.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/IMessage.h"
#include "platform/data/Json.h"
#include "platform/data/Nrbf.h"
#include "platform/data/TypeInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Hublo {

class CSMessage : public IMessage {
public:
    // Milliseconds since 1970 of the local wall clock read as if it were UTC: the server wants the
    // player's own clock, so a device at UTC+7 sends seven hours more than the Unix time.
    std::int64_t clientTime { 0 };

    CSMessage();

    // Hands the message to the session's send path.
    void Send(bool isImportant);

    // The engine's JSON writer's text of every public field, clientTime included.
    virtual std::string ToJson() const = 0;
    // "Hublo.CSLevelLog", the name the traces and the queue file carry.
    virtual std::string_view FullName() const = 0;
    // The message as a record of the queue file, its fields in declaration order.
    virtual platform::Nrbf::Object ToRecord() const = 0;
    // The queue keeps its own copy of an important message.
    virtual std::unique_ptr<CSMessage> Clone() const = 0;

    BOOST_DESCRIBE_CLASS(CSMessage, (), (clientTime), (), ())
};

namespace detail {

// Asks a message class for an empty instance, where its plain constructor would gather values.
struct RecordBlank { };

template <class Self> std::unique_ptr<Self> makeBlank()
{
    if constexpr (std::is_constructible_v<Self, RecordBlank>)
        return std::make_unique<Self>(RecordBlank {});
    else
        return std::make_unique<Self>();
}

// The record member type a field is kept as in the queue file.
template <class Field> constexpr platform::Nrbf::MemberType recordTypeOf()
{
    using platform::Nrbf;
    if constexpr (std::is_same_v<Field, bool>)
        return Nrbf::MemberType::Bool;
    else if constexpr (std::is_same_v<Field, std::int64_t>)
        return Nrbf::MemberType::Int64;
    else if constexpr (std::is_same_v<Field, std::int32_t>)
        return Nrbf::MemberType::Int32;
    else if constexpr (std::is_same_v<Field, std::optional<std::string>>)
        return Nrbf::MemberType::String;
    else if constexpr (std::is_same_v<Field, std::optional<std::map<std::string, std::string>>>)
        return Nrbf::MemberType::StringMap;
    else
        static_assert(sizeof(Field) == 0, "CSMessage: this field type cannot go into the queue file");
}

template <class Field> platform::Nrbf::Value recordValueOf(Field const& field)
{
    if constexpr (std::is_same_v<Field, std::optional<std::map<std::string, std::string>>>) {
        if (!field)
            return std::monostate {};
        return platform::Nrbf::StringMap(field->begin(), field->end());
    } else if constexpr (std::is_same_v<Field, std::optional<std::string>>) {
        if (!field)
            return std::monostate {};
        return *field;
    } else {
        return field;
    }
}

template <class Field> bool assignRecordValue(Field& field, platform::Nrbf::Value const& value)
{
    if constexpr (std::is_same_v<Field, std::optional<std::map<std::string, std::string>>>) {
        if (std::holds_alternative<std::monostate>(value)) {
            field.reset();
            return true;
        }
        auto const* map = std::get_if<platform::Nrbf::StringMap>(&value);
        if (!map)
            return false;
        field.emplace(map->begin(), map->end());
        return true;
    } else if constexpr (std::is_same_v<Field, std::optional<std::string>>) {
        if (std::holds_alternative<std::monostate>(value)) {
            field.reset();
            return true;
        }
        auto const* text = std::get_if<std::string>(&value);
        if (!text)
            return false;
        field = *text;
        return true;
    } else {
        auto const* plain = std::get_if<Field>(&value);
        if (!plain)
            return false;
        field = *plain;
        return true;
    }
}

} // namespace detail

// The per-class half of a client message: JSON, name and record come from the class's
// description, so a new message class only lists its fields.
template <class Self> class CSMessageOf : public CSMessage {
public:
    std::string ToJson() const override { return platform::Json::write(self()); }
    std::string_view FullName() const override { return platform::TypeInfo::fullName<Self>(); }
    std::unique_ptr<CSMessage> Clone() const override { return std::make_unique<Self>(self()); }

    platform::Nrbf::Object ToRecord() const override
    {
        platform::Nrbf::Object record { std::string(FullName()), {} };
        platform::TypeInfo::forEachField(self(), [&](std::string_view name, auto const& field) {
            record.members.emplace_back(std::string(name), detail::recordValueOf(field));
        });
        return record;
    }

    // The allow-list entry of this class for the queue file reader.
    static platform::Nrbf::ClassSchema RecordSchema()
    {
        platform::Nrbf::ClassSchema schema { std::string(platform::TypeInfo::fullName<Self>()), {} };
        auto probe = detail::makeBlank<Self>();
        platform::TypeInfo::forEachField(*probe, [&](std::string_view name, auto const& field) {
            using Field = std::remove_cvref_t<decltype(field)>;
            schema.members.emplace_back(std::string(name), detail::recordTypeOf<Field>());
        });
        return schema;
    }

    // A new message from a record of this class; null when a member does not fit its field.
    static std::unique_ptr<CSMessage> FromRecord(platform::Nrbf::Object const& record)
    {
        auto message = detail::makeBlank<Self>();
        bool fits = true;
        std::size_t index = 0;
        platform::TypeInfo::forEachField(*message, [&](std::string_view name, auto& field) {
            if (!fits)
                return;
            if (index >= record.members.size() || record.members[index].first != name)
                fits = false;
            else
                fits = detail::assignRecordValue(field, record.members[index].second);
            ++index;
        });
        if (!fits || index != record.members.size())
            return nullptr;
        return message;
    }

    BOOST_DESCRIBE_CLASS(CSMessageOf, (CSMessage), (), (), ())

private:
    Self const& self() const { return static_cast<Self const&>(*this); }
};

} // namespace Hublo
