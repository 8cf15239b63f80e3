// MessageCatalogue.h: every client message class, and the queue file's record form of them.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/CSMessage.h"
#include "platform/core/Result.h"
#include "platform/data/Nrbf.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

namespace Hublo {

class MessageCatalogue {
public:
    using Queue = std::deque<std::unique_ptr<CSMessage>>;

    // The allow-list of the queue file: the queue and every client message class with its fields.
    static platform::Nrbf::Schema const& QueueSchema();

    [[nodiscard]] static platform::Result<std::vector<std::uint8_t>> Encode(Queue const& queue);
    // Only ever creates the known client message classes; anything else fails the whole file.
    [[nodiscard]] static platform::Result<Queue> Decode(std::span<const std::uint8_t> bytes);
};

} // namespace Hublo
