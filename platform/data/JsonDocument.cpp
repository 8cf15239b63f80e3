// JsonDocument.cpp: parsing a document for node access.
#include "platform/data/JsonDocument.h"

#include "platform/data/Json.h"

namespace platform {

JsonDocument::JsonDocument(std::shared_ptr<JsonValue const> value)
    : m_value(std::move(value))
{
}

Result<JsonDocument> JsonDocument::parse(std::string_view text)
{
    auto parsed = Json::parse(text);
    if (!parsed)
        return parsed.error();
    // The parsed value moves into shared ownership, so nodes handed out by root() can outlive this
    // object.
    return JsonDocument(std::make_shared<JsonValue const>(std::move(*parsed)));
}

JsonNode JsonDocument::root() const
{
    // The empty path marks the top level, so child keys get no leading dot.
    return JsonNode(m_value, m_value.get(), {});
}

} // namespace platform
