// MS-NRBF: the exact one-string stream, its strict reader, and allow-listed object graphs.
#include "platform/data/Nrbf.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::Nrbf;

// Takes ints so that hex values, ids and character literals can be mixed in one list without
// narrowing errors. Each value is cut to its low eight bits, so 256 would silently become 0; ids
// passed here as a single value must stay below 256.
Bytes bytesOf(std::initializer_list<int> values)
{
    Bytes out;
    for (int value : values)
        out.push_back(static_cast<std::uint8_t>(value));
    return out;
}

// The first operand is taken by value and extended, so a named constant such as the header is
// copied and left unchanged while a temporary is reused.
Bytes concat(Bytes a, Bytes const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Seventeen bytes that open every well-formed stream in these tests. The string rejection cases
// vary byte 1 as the root id and byte 9 as the version; lengths and offsets elsewhere count from
// the end of this block.
Bytes const header = bytesOf({ 0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0 });

// Names the root class first, then the item classes with their members in stream order. Both order
// and types are part of the contract: the tests below change one of them at a time and expect the
// reader to refuse the stream.
Nrbf::Schema queueSchema()
{
    return Nrbf::Schema {
        "Hublo.MessageQueue",
        {
            { "Hublo.CSLevelLog",
                { { "clientTime", Nrbf::MemberType::Int64 }, { "level", Nrbf::MemberType::Int32 },
                    { "difficulty", Nrbf::MemberType::String }, { "isFirst", Nrbf::MemberType::Bool } } },
            { "Hublo.CSResourceLog",
                { { "clientTime", Nrbf::MemberType::Int64 }, { "detail", Nrbf::MemberType::StringMap },
                    { "ratio", Nrbf::MemberType::Double } } },
        },
    };
}

// Matches the schema above member for member. The values cover negative numbers, a time beyond 32
// bits, an empty map value, and monostate as the null form of a string and of a map. Both classes
// occur twice, so the round trip also covers a class met again after its first use.
std::vector<Nrbf::Object> sampleQueue()
{
    return {
        { "Hublo.CSLevelLog",
            { { "clientTime", std::int64_t { -5 } }, { "level", std::int32_t { 56 } },
                { "difficulty", std::string("start") }, { "isFirst", true } } },
        { "Hublo.CSResourceLog",
            { { "clientTime", std::int64_t { 1735000000000 } },
                { "detail", Nrbf::StringMap { { "b", "2" }, { "a", "" } } }, { "ratio", 0.25 } } },
        { "Hublo.CSLevelLog",
            { { "clientTime", std::int64_t { 7 } }, { "level", std::int32_t { -1 } },
                { "difficulty", std::monostate {} }, { "isFirst", false } } },
        { "Hublo.CSResourceLog",
            { { "clientTime", std::int64_t { 0 } }, { "detail", std::monostate {} }, { "ratio", -1.5 } } },
    };
}

// Compares class names and members in order. Members hold variants, which are equal only when both
// type and value agree, so an Int32 read back as an Int64 of the same number would count as
// different.
bool sameObjects(std::vector<Nrbf::Object> const& a, std::vector<Nrbf::Object> const& b)
{
    // Must come before the loop, which uses an index of a to reach into b.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].className != b[i].className || a[i].members != b[i].members)
            return false;
    return true;
}

} // namespace

TEST(Nrbf, WritesTheOneStringStreamByteForByte)
{
    // After the header come the record byte 0x06, the id 1 in four little-endian bytes, the length
    // 4, the four characters, and 0x0B as the end.
    EXPECT_EQ(Nrbf::writeString("AB=="),
        concat(header, bytesOf({ 0x06, 1, 0, 0, 0, 4, 'A', 'B', '=', '=', 0x0B })));
    // 200 bytes need two 7-bit groups: 0xC8 0x01.
    auto const longText = std::string(200, 'x');
    auto const stream = Nrbf::writeString(longText);
    // The sum is 17 header bytes, 5 for record type and id, 2 for the length, 200 characters and 1
    // end byte: 225 in all.
    ASSERT_EQ(stream.size(), header.size() + 5 + 2 + 200 + 1);
    // The low seven bits of 200 are 72, or 0x48; adding the 0x80 flag that announces another group
    // gives 0xC8. What remains, 200 / 128 = 1, is the second group.
    EXPECT_EQ(stream[header.size() + 5], 0xC8);
    EXPECT_EQ(stream[header.size() + 6], 0x01);
    auto back = Nrbf::readString(stream);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, longText);
    auto empty = Nrbf::readString(Nrbf::writeString(""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST(Nrbf, StringReaderRejectsAnythingElse)
{
    Bytes const good = Nrbf::writeString("abc");
    // A valid string record without header or end, so the cases can wrap it in wrong surroundings
    // and damage one thing at a time.
    Bytes const body = bytesOf({ 0x06, 1, 0, 0, 0, 3, 'a', 'b', 'c' });
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // In "another root id" the header and the string agree on id 2 and are still refused, so
    // matching each other is not enough: the id must be 1. The next case makes them disagree. The
    // oversized length is five groups that decode to 2^32 - 1. The two truncations cut inside the
    // 17-byte header and one byte into the four-byte id that follows the record type.
    Case const cases[] = {
        { "empty", {} },
        { "no header", concat(body, bytesOf({ 0x0B })) },
        { "another root id",
            concat(bytesOf({ 0x00, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0 }),
                concat(bytesOf({ 0x06, 2, 0, 0, 0, 3, 'a', 'b', 'c' }), bytesOf({ 0x0B }))) },
        { "string is not the root",
            concat(header, concat(bytesOf({ 0x06, 2, 0, 0, 0, 3, 'a', 'b', 'c' }), bytesOf({ 0x0B }))) },
        { "other version",
            concat(bytesOf({ 0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0 }),
                concat(body, bytesOf({ 0x0B }))) },
        { "root is not a string", concat(header, bytesOf({ 0x0A, 0x0B })) },
        { "trailing bytes", concat(good, bytesOf({ 0x00 })) },
        { "missing end", concat(header, body) },
        { "wrong end", concat(header, concat(body, bytesOf({ 0x0A }))) },
        { "length beyond the bytes", concat(header, bytesOf({ 0x06, 1, 0, 0, 0, 9, 'a', 'b', 'c', 0x0B })) },
        { "length of six groups",
            concat(header, bytesOf({ 0x06, 1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0x0B })) },
        { "length above 2^31-1",
            concat(header, bytesOf({ 0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x0B })) },
        { "truncated in the header", Bytes(good.begin(), good.begin() + 9) },
        { "truncated in the id", Bytes(good.begin(), good.begin() + 19) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Nrbf::readString(c.bytes));
    }
    // Every strict prefix of a good stream is truncated.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(Nrbf::readString(std::span(good).first(cut))) << "prefix of " << cut;
}

TEST(Nrbf, ObjectGraphRoundTrips)
{
    auto const schema = queueSchema();
    auto written = Nrbf::writeObjects(schema, sampleQueue());
    ASSERT_TRUE(written) << written.error().message;
    // A well-formed stream: header first, MessageEnd last.
    EXPECT_EQ(Bytes(written->begin(), written->begin() + 17), header);
    // The end byte has to be last, since the readers refuse trailing bytes.
    EXPECT_EQ(written->back(), 0x0B);
    auto back = Nrbf::readObjects(*written, schema);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_TRUE(sameObjects(*back, sampleQueue()));

    // A queue without items is a valid stream. Reading it succeeds with an empty list, which
    // callers can tell apart from a failed read.
    auto emptyQueue = Nrbf::writeObjects(schema, {});
    ASSERT_TRUE(emptyQueue);
    auto none = Nrbf::readObjects(*emptyQueue, schema);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(Nrbf, WriterRefusesObjectsOutsideTheSchema)
{
    auto const schema = queueSchema();
    // In order: a class not in the schema, missing members, an Int32 where Int64 is declared, two
    // members swapped, a map that repeats a key, and the root class used as an item. The writer
    // has to refuse each of them instead of producing a stream its own reader would not take.
    std::vector<std::vector<Nrbf::Object>> const bad = {
        { { "Hublo.Unknown", {} } },
        { { "Hublo.CSLevelLog", { { "clientTime", std::int64_t { 1 } } } } },
        { { "Hublo.CSResourceLog",
            { { "clientTime", std::int32_t { 1 } }, { "detail", std::monostate {} }, { "ratio", 0.0 } } } },
        { { "Hublo.CSResourceLog",
            { { "clientTime", std::int64_t { 1 } }, { "ratio", std::monostate {} }, { "detail", 0.0 } } } },
        { { "Hublo.CSResourceLog",
            { { "clientTime", std::int64_t { 1 } },
                { "detail", Nrbf::StringMap { { "k", "1" }, { "k", "2" } } }, { "ratio", 0.0 } } } },
        { { "Hublo.MessageQueue", {} } },
    };
    for (auto const& objects : bad)
        EXPECT_FALSE(Nrbf::writeObjects(schema, objects));
}

TEST(Nrbf, ReaderAcceptsOnlyTheAllowList)
{
    auto const schema = queueSchema();
    auto const stream = *Nrbf::writeObjects(schema, sampleQueue());

    // The bytes stay the same throughout and only the expectation changes: each copy departs from
    // the writing schema in a single respect, so a refusal can be traced to that difference.
    auto renamed = schema;
    renamed.classes[1].className = "Hublo.CSOther";
    auto retyped = schema;
    // Index 1 is level, which the stream declares as Int32. A reader that went by the schema alone
    // would take eight bytes instead of four and lose its place.
    retyped.classes[0].members[1].second = Nrbf::MemberType::Int64;
    auto reordered = schema;
    std::swap(reordered.classes[0].members[0], reordered.classes[0].members[1]);
    auto extraMember = schema;
    // The stream's class has four members and this schema expects five; the reader must refuse and
    // not fill in a default for the missing one.
    extraMember.classes[0].members.push_back({ "more", Nrbf::MemberType::Bool });
    auto otherRoot = schema;
    otherRoot.rootClassName = "System.Collections.Generic.Queue";
    struct Case {
        const char* name;
        Nrbf::Schema schema;
    };
    Case const cases[] = {
        { "unknown class", renamed },
        { "member of another type", retyped },
        { "members in another order", reordered },
        { "a member missing from the stream", extraMember },
        { "another root class", otherRoot },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Nrbf::readObjects(stream, c.schema));
    }
}

TEST(Nrbf, ReaderRejectsDamagedGraphs)
{
    auto const schema = queueSchema();
    auto const stream = *Nrbf::writeObjects(schema, sampleQueue());

    // Every strict prefix is truncated, and every extra byte is trailing.
    for (std::size_t cut = 0; cut < stream.size(); ++cut)
        EXPECT_FALSE(Nrbf::readObjects(std::span(stream).first(cut), schema)) << "prefix of " << cut;
    EXPECT_FALSE(Nrbf::readObjects(concat(stream, bytesOf({ 0 })), schema));

    // A one-string stream is not a queue.
    EXPECT_FALSE(Nrbf::readObjects(Nrbf::writeString("x"), schema));

    // Flipping any single byte never crashes; most flips are caught, the rest still decode to
    // objects of the known classes only.
    for (std::size_t at = 0; at < stream.size(); ++at) {
        for (int flip : { 0x01, 0x80, 0xFF }) {
            // A fresh copy each time, so that exactly one byte differs from the good stream. The
            // three masks toggle the lowest bit, the highest bit, and all eight bits.
            auto damaged = stream;
            damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ flip);
            auto result = Nrbf::readObjects(damaged, schema);
            // Both outcomes are allowed, because a flip inside a number or a text can leave a
            // well-formed stream. Only the class names of what was decoded are checked.
            if (!result)
                continue;
            for (auto const& object : *result) {
                bool const known
                    = object.className == "Hublo.CSLevelLog" || object.className == "Hublo.CSResourceLog";
                EXPECT_TRUE(known) << object.className;
            }
        }
    }
}

TEST(Nrbf, ReaderRejectsForgedReferencesAndNesting)
{
    // One class with one string member keeps the hand-built streams below short enough to follow
    // byte by byte.
    auto const schema = Nrbf::Schema { "Q", { { "M", { { "text", Nrbf::MemberType::String } } } } };
    // Declares library id 2, which the class records below repeat in their last four bytes.
    auto const lib = bytesOf({ 0x0C, 2, 0, 0, 0, 1, 'L' });
    // Root class Q (id 1) with "items" as an object array, library 2.
    auto const rootClass
        = bytesOf({ 0x05, 1, 0, 0, 0, 1, 'Q', 1, 0, 0, 0, 5, 'i', 't', 'e', 'm', 's', 5, 2, 0, 0, 0 });
    // Builds the class record for M up to, but not including, the value of its text member; the
    // caller appends that value. The id fills only the lowest byte.
    auto const classM = [](int id) {
        return bytesOf({ 0x05, id, 0, 0, 0, 1, 'M', 1, 0, 0, 0, 4, 't', 'e', 'x', 't', 1, 2, 0, 0, 0 });
    };
    auto const end = bytesOf({ 0x0B });
    // Puts the parts in the order a reader needs: header, library, root class, body, end. The root
    // record stops just before the value of items, so each body has to begin with that value.
    auto const stream
        = [&](Bytes body) { return concat(concat(concat(header, lib), concat(rootClass, body)), end); };

    // The layout itself, with the text given by reference to a later string: accepted.
    auto good = stream(concat(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0 }),
        concat(classM(4), bytesOf({ 0x09, 5, 0, 0, 0, 0x06, 5, 0, 0, 0, 2, 'h', 'i' }))));
    // Here items points to id 3, an array with one element; the element is an M with id 4, and its
    // text points to id 5. That string arrives after the item, so the reference cannot be resolved
    // at the moment it is met.
    auto read = Nrbf::readObjects(good, schema);
    ASSERT_TRUE(read) << read.error().message;
    ASSERT_EQ(read->size(), 1u);
    // Shows that the later string was filled in: the caller gets the text itself and not a
    // reference.
    EXPECT_EQ(std::get<std::string>(read->front().members[0].second), "hi");

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Most cases bend the accepted layout in one place: a reference to an id that never appears,
    // one to an object of the wrong kind, or an id taken twice, as with M reusing the array's 3.
    // The forged length claims 2147483647 elements with none following, so the reader has to fail
    // without setting aside room for that many. The negative id is -1 in four bytes.
    Case const cases[] = {
        { "reference to a missing object",
            stream(concat(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0 }),
                concat(classM(4), bytesOf({ 0x09, 9, 0, 0, 0 })))) },
        { "string member referring to a class",
            stream(concat(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0 }),
                concat(classM(4), bytesOf({ 0x09, 4, 0, 0, 0 })))) },
        { "items referring to the root", stream(bytesOf({ 0x09, 1, 0, 0, 0 })) },
        { "array listing the root",
            stream(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0, 0x09, 1, 0, 0, 0 })) },
        { "null item", stream(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0, 0x0A })) },
        { "id used twice",
            stream(concat(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0 }),
                concat(classM(3), bytesOf({ 0x0A })))) },
        { "class metadata never declared",
            stream(bytesOf(
                { 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0, 0x01, 4, 0, 0, 0, 7, 0, 0, 0, 0x0A })) },
        { "forged array length",
            stream(bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F })) },
        { "negative object id", stream(bytesOf({ 0x09, 3, 0, 0, 0, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0 })) },
        { "unknown record type", stream(bytesOf({ 0x09, 3, 0, 0, 0, 0x07 })) },
        { "root nested inside an item",
            stream(concat(
                bytesOf({ 0x09, 3, 0, 0, 0, 0x10, 3, 0, 0, 0, 1, 0, 0, 0, 0x01, 4, 0, 0, 0, 1, 0, 0, 0 }),
                bytesOf({ 0x10, 5, 0, 0, 0, 0, 0, 0, 0 }))) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Nrbf::readObjects(c.bytes, schema));
    }

    // Roots nested in items nested in roots, deeper than any stack: refused, not recursed into.
    Bytes bomb = bytesOf({ 0x09, 3, 0, 0, 0 });
    // Each turn adds an array of one element and, as that element, an object that reuses the
    // root's class record, so the next array becomes its items value. Arrays take odd ids from 3
    // and objects the even id after, giving 100,000 nested pairs. The largest id, 200002, is
    // 0x030D42: it needs three bytes, written lowest first, and the fourth stays 0.
    for (int id = 3; id < 200003; id += 2) {
        auto const array = static_cast<std::uint32_t>(id);
        auto const item = static_cast<std::uint32_t>(id + 1);
        for (auto const& record :
            { bytesOf({ 0x10, int(array & 0xFF), int((array >> 8) & 0xFF), int(array >> 16), 0, 1, 0, 0, 0 }),
                bytesOf(
                    { 0x01, int(item & 0xFF), int((item >> 8) & 0xFF), int(item >> 16), 0, 1, 0, 0, 0 }) })
            bomb.insert(bomb.end(), record.begin(), record.end());
    }
    // The closing byte is added after the innermost object, but the reader has to give up well
    // before it.
    EXPECT_FALSE(Nrbf::readObjects(stream(bomb), schema));
}
