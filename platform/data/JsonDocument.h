// JsonDocument.h: a parsed JSON text (charts and other authored documents), read through JsonNode.
#pragma once

#include "platform/core/Result.h"
#include "platform/data/JsonNode.h"

#include <memory>
#include <string_view>

namespace platform {

class JsonDocument {
public:
    // Parses any JSON text; a syntax error fails with its position.
    [[nodiscard]] static Result<JsonDocument> parse(std::string_view text);

    // The top-level value; the node shares ownership of the document.
    JsonNode root() const;

private:
    explicit JsonDocument(std::shared_ptr<JsonValue const> value);

    std::shared_ptr<JsonValue const> m_value;
};

} // namespace platform
