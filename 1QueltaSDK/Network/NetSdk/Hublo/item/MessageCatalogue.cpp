/*
 * Converts the queue of client messages to and from the bytes of the queue file. One list of types
 * drives both directions: it builds the schema handed to the writer and the reader, and it is
 * searched by class name to turn each record back into a message. Both directions walk their input
 * front to back.
 */
#include "1QueltaSDK/Network/NetSdk/Hublo/item/MessageCatalogue.h"

#include "1QueltaSDK/Network/NetSdk/AccountManager/cs/CSInitSession.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/cs/CSForceClose.h"
#include "1QueltaSDK/Network/NetSdk/Hublo/cs/CSForceUpdateVersion.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSAdLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSFCMReceivedLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSInAppLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLevelLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSLoadGameLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSResourceLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSSessionModeLog.h"
#include "1QueltaSDK/Network/NetSdk/LogManager/cs/CSUpdateAdLog.h"

#include <boost/mp11.hpp>

namespace Hublo {

namespace {

using ClientMessages = boost::mp11::mp_list<CSInitSession, CSLevelLog, CSInAppLog, CSResourceLog, CSAdLog,
    CSUpdateAdLog, CSLoadGameLog, CSSessionModeLog, CSFCMReceivedLog, CSForceClose, CSForceUpdateVersion>;

constexpr char const* QueueClassName = "Hublo.ImportantMessageQueue";

// Returns null both when no listed class has the record's name and when the matching class gives
// no message; Decode treats the two alike.
std::unique_ptr<CSMessage> fromRecord(platform::Nrbf::Object const& record)
{
    std::unique_ptr<CSMessage> message;
    // The mp_identity wrapper matters because mp_for_each default-constructs what it visits: this
    // way it makes empty tags, not messages.
    boost::mp11::mp_for_each<boost::mp11::mp_transform<boost::mp11::mp_identity, ClientMessages>>(
        [&](auto identity) {
            using Message = typename decltype(identity)::type;
            // The loop cannot break early, so the null check makes later types skip once a message
            // exists.
            if (!message && record.className == platform::TypeInfo::fullName<Message>())
                message = Message::FromRecord(record);
        });
    return message;
}

} // namespace

platform::Nrbf::Schema const& MessageCatalogue::QueueSchema()
{
    // Built on the first call and then shared; the returned reference stays valid until process
    // exit.
    static platform::Nrbf::Schema const schema = [] {
        platform::Nrbf::Schema built { QueueClassName, {} };
        boost::mp11::mp_for_each<boost::mp11::mp_transform<boost::mp11::mp_identity, ClientMessages>>(
            [&](auto identity) { built.classes.push_back(decltype(identity)::type::RecordSchema()); });
        return built;
    }();
    return schema;
}

platform::Result<std::vector<std::uint8_t>> MessageCatalogue::Encode(Queue const& queue)
{
    std::vector<platform::Nrbf::Object> records;
    records.reserve(queue.size());
    // Each pointer is dereferenced unchecked, so the queue must hold no nulls. The messages stay
    // owned by the queue.
    for (auto const& message : queue)
        records.push_back(message->ToRecord());
    return platform::Nrbf::writeObjects(QueueSchema(), records);
}

platform::Result<MessageCatalogue::Queue> MessageCatalogue::Decode(std::span<const std::uint8_t> bytes)
{
    auto records = platform::Nrbf::readObjects(bytes, QueueSchema());
    if (!records)
        return records.error();
    Queue queue;
    for (auto const& record : *records) {
        auto message = fromRecord(record);
        // Messages decoded before the misfit are destroyed with the local queue, so the caller
        // gets the whole queue or an error.
        if (!message)
            return platform::fail(
                "the queue file holds a " + record.className + " that does not fit its class");
        queue.push_back(std::move(message));
    }
    return queue;
}

} // namespace Hublo
