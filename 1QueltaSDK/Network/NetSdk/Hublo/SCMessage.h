// SCMessage.h: the base of every server-to-client message, read from the event's first argument.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/IMessage.h"
#include "platform/core/Result.h"
#include "platform/data/Json.h"
#include "platform/data/TypeInfo.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hublo {

class SCMessage : public IMessage {
public:
    static constexpr int SUCCESS = 0;
    static constexpr int ERROR = 1;
    static constexpr char const* MESSAGE_SUCCESS = "Success";
    static constexpr char const* MESSAGE_ERROR = "Error";

    int status { 0 };
    std::optional<std::string> message;
    std::int64_t timeServer { 0 };
    std::optional<std::string> localTimeString;

    // "Hublo.SCInitSession: " followed by message.
    virtual std::string ToString() const;
    // The reaction on arrival, run once the fields are filled. Fails with a format error when the
    // payload, though it read, cannot be acted on.
    virtual void OnData() = 0;

    virtual std::string_view FullName() const = 0;
    virtual std::string ToJson() const = 0;
    // Fills the fields from a JSON object; on failure the fields are left as they were.
    [[nodiscard]] virtual platform::Result<void> FromJson(platform::Json::Value const& object) = 0;

    BOOST_DESCRIBE_CLASS(SCMessage, (), (status, message, timeServer, localTimeString), (), ())
};

// The per-class half of a server message, from the class's description.
template <class Self> class SCMessageOf : public SCMessage {
public:
    std::string_view FullName() const override { return platform::TypeInfo::fullName<Self>(); }
    std::string ToJson() const override { return platform::Json::write(static_cast<Self const&>(*this)); }
    platform::Result<void> FromJson(platform::Json::Value const& object) override
    {
        if (!object.is_object())
            return platform::fail(
                "the payload is not a JSON object (it is " + platform::Json::kindName(object) + ")");
        // Each key is converted to its field's type: a server may send 1 for true or "7" for 7.
        return platform::Json::fromJsonValue(
            object, static_cast<Self&>(*this), platform::Json::Conversion::Lenient);
    }

    BOOST_DESCRIBE_CLASS(SCMessageOf, (SCMessage), (), (), ())
};

} // namespace Hublo
