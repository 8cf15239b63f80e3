// NrbfGraph.cpp: writing an object list as MS-NRBF records, and reading it back against a schema.
#include "platform/data/NrbfGraph.h"

#include "platform/data/NrbfReader.h"
#include "platform/data/NrbfWriter.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace platform {

namespace {

using MemberType = Nrbf::MemberType;

// Turns a list of objects into a record stream and back, with the schema deciding which classes
// and members may appear. Writing makes one pass: each object is checked, then emitted inline in
// the root's array, with ids handed out from one running counter. Reading takes two passes:
// GraphReader first parses the records into a table keyed by object id, with members kept as
// slots, and follows references from the root only after the message end. That split lets a
// reference point forward, as the root's own reference to its array does. Both directions share
// one mapping from member types to stream type codes.
struct TypeCode {
    std::uint8_t binaryType;
    std::optional<std::uint8_t> primitive;
};

// Gives the codes that a class record declares for a member. Only primitives have a second code;
// for strings and string maps it stays empty, which tells the writer to emit no extra byte and
// lets the reader compare both parts at once.
TypeCode codeOf(MemberType type)
{
    switch (type) {
    case MemberType::Int32:
        return { NrbfBinaryType::Primitive, NrbfPrimitive::Int32 };
    case MemberType::Int64:
        return { NrbfBinaryType::Primitive, NrbfPrimitive::Int64 };
    case MemberType::Bool:
        return { NrbfBinaryType::Primitive, NrbfPrimitive::Boolean };
    case MemberType::Single:
        return { NrbfBinaryType::Primitive, NrbfPrimitive::Single };
    case MemberType::Double:
        return { NrbfBinaryType::Primitive, NrbfPrimitive::Double };
    case MemberType::String:
        return { NrbfBinaryType::String, std::nullopt };
    case MemberType::StringMap:
        return { NrbfBinaryType::StringArray, std::nullopt };
    }
    return { NrbfBinaryType::String, std::nullopt };
}

Nrbf::ClassSchema const* findClass(Nrbf::Schema const& schema, std::string_view name)
{
    for (auto const& entry : schema.classes)
        if (entry.className == name)
            return &entry;
    return nullptr;
}

// ---- Writing ---------------------------------------------------------------------------------

Result<void> checkObject(
    Nrbf::Schema const& schema, Nrbf::Object const& object, Nrbf::ClassSchema const*& found)
{
    // The out parameter is set before the checks, but the caller may rely on it only after
    // success, when it is certain to be non-null.
    found = findClass(schema, object.className);
    if (!found)
        return fail("record stream: class " + object.className + " is not in the schema");
    if (found->members.size() != object.members.size())
        return fail("record stream: " + object.className + " has " + std::to_string(object.members.size())
            + " members, its schema " + std::to_string(found->members.size()));
    for (std::size_t i = 0; i < object.members.size(); ++i) {
        auto const& [name, type] = found->members[i];
        // Members are compared by position, not looked up by name: the stream lists the names once
        // per class, and the values that follow carry none, so the same members in another order
        // would be read back wrongly.
        if (object.members[i].first != name)
            return fail("record stream: " + object.className + " member " + std::to_string(i) + " is "
                + object.members[i].first + ", its schema says " + name);
        if (!Nrbf::fitsMemberType(object.members[i].second, type))
            return fail("record stream: " + object.className + "." + name + " holds a value of another type");
        // The reader refuses a map with a key twice, so the writer must not make one.
        if (auto const* map = std::get_if<Nrbf::StringMap>(&object.members[i].second)) {
            // The views point into the map's own strings, which outlive this set, so no key is
            // copied for the check.
            std::set<std::string_view> keys;
            for (auto const& [key, text] : *map)
                if (!keys.insert(key).second)
                    return fail("record stream: " + object.className + "." + name + " holds the key " + key
                        + " twice");
        }
    }
    return {};
}

// Primitives are written as bare bytes, since the class record already states their type. Strings,
// maps and nulls start with a record type byte, and strings and maps also take fresh ids. nextId
// is passed by reference so that ids stay unique across the whole stream.
void writeMemberValue(NrbfWriter& writer, Nrbf::Value const& value, std::int32_t& nextId)
{
    std::visit(
        [&](auto const& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writer.byte(NrbfRecord::ObjectNull);
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                writer.int32(held);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                writer.int64(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                writer.byte(held ? 1 : 0);
            } else if constexpr (std::is_same_v<T, float>) {
                writer.single(held);
            } else if constexpr (std::is_same_v<T, double>) {
                writer.float64(held);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writer.objectString(nextId++, held);
            } else {
                // A map becomes a flat string array of alternating keys and texts. The array takes
                // its id before its strings do: with nextId at 5, a map of one pair writes array 5
                // with length 2, key 6 and text 7, and leaves nextId at 8.
                writer.byte(NrbfRecord::ArraySingleString);
                writer.int32(nextId++);
                writer.int32(static_cast<std::int32_t>(held.size() * 2));
                for (auto const& [key, text] : held) {
                    writer.objectString(nextId++, key);
                    writer.objectString(nextId++, text);
                }
            }
        },
        value);
}

// ---- Reading -----------------------------------------------------------------------------

// A member or element as found in the stream: a primitive, null, or the id of a record.
struct Slot {
    // The kind decides which field counts: primitive for Primitive, id for Reference, neither for
    // Null. A reference is not checked while parsing, because its target may come later in the
    // stream.
    enum class Kind { Primitive, Null, Reference } kind { Kind::Null };
    Nrbf::Value primitive;
    std::int32_t id { 0 };
};

// What a ClassWithId record reuses from an earlier full declaration. The members have already been
// matched against the schema, so a pointer to the schema entry is enough to read further objects
// of the class.
struct ClassMetadata {
    Nrbf::ClassSchema const* schema { nullptr }; // Null for the root class.
};

// Slots stand in schema order, one per member, so they can be paired with the schema by index. An
// instance of the root class has exactly one slot, its item list.
struct Instance {
    ClassMetadata const* metadata { nullptr };
    std::vector<Slot> members;
};

// Kept as a type apart from ObjectArray, though the layout is the same, so that the Record variant
// can tell them apart and a string map cannot resolve to a list of items.
struct StringArray {
    std::vector<Slot> elements;
};

struct ObjectArray {
    std::vector<Slot> elements;
};

using Record = std::variant<std::string, Instance, StringArray, ObjectArray>;

// Parses one stream and is then used up, as the reader and the tables are not reset. It holds
// references and pointers into the schema, which must outlive it.
class GraphReader {
public:
    GraphReader(std::span<const std::uint8_t> bytes, Nrbf::Schema const& schema)
        : m_reader(bytes)
        , m_schema(schema)
    {
    }

    Result<std::vector<Nrbf::Object>> run()
    {
        auto root = m_reader.header();
        if (!root)
            return root.error();
        // Top-level records may come in different orders, so the loop does not expect the root
        // first. Running out of bytes before MessageEnd surfaces as the error of the failed read.
        for (;;) {
            auto type = m_reader.byte();
            if (!type)
                return type.error();
            if (*type == NrbfRecord::MessageEnd)
                break;
            if (auto record = topLevelRecord(*type); !record)
                return record.error();
        }
        if (!m_reader.atEnd())
            return fail(
                "record stream: " + std::to_string(m_reader.remaining()) + " bytes after the message end");
        // Resolution waits until here because only now is the record table complete; a reference
        // still without a target is truly dangling.
        return resolve(*root);
    }

private:
    // Handles the records that may stand on their own. A null or a reference is meaningful only as
    // a member or element, so here it falls through to the error.
    Result<void> topLevelRecord(std::uint8_t type)
    {
        switch (type) {
        case NrbfRecord::BinaryLibrary:
            return library();
        case NrbfRecord::ClassWithMembersAndTypes:
        case NrbfRecord::ClassWithId:
            return instance(type);
        case NrbfRecord::BinaryObjectString:
            return objectString();
        case NrbfRecord::ArraySingleString:
            return stringArray();
        case NrbfRecord::ArraySingleObject:
            return objectArray();
        default:
            return unexpected(type);
        }
    }

    // The type byte has already been consumed when this is called, hence the wording "before byte"
    // for the reader's current offset.
    Error unexpected(std::uint8_t type) const
    {
        return fail("record stream: unexpected record type " + std::to_string(type) + " before byte "
            + std::to_string(m_reader.offset()));
    }

    // Libraries, strings, arrays and class instances draw on one id space. An id is claimed before
    // the body of its record is parsed, so a record nested inside object 4 cannot call itself 4 as
    // well. This uniqueness is also why the emplace calls into the tables never meet an existing
    // key.
    Result<std::int32_t> newId()
    {
        auto id = m_reader.int32();
        if (!id)
            return id.error();
        if (*id <= 0)
            return fail("record stream: object id " + std::to_string(*id) + " is not positive");
        if (!m_ids.insert(*id).second)
            return fail("record stream: object id " + std::to_string(*id) + " is used twice");
        return *id;
    }

    Result<void> library()
    {
        auto id = newId();
        if (!id)
            return id.error();
        auto name = m_reader.lengthPrefixedString();
        if (!name)
            return name.error();
        // Only the id is kept, for class declarations to be checked against; the name is read to
        // move past it.
        m_libraries.insert(*id);
        return {};
    }

    Result<void> objectString()
    {
        auto id = newId();
        if (!id)
            return id.error();
        auto text = m_reader.lengthPrefixedString();
        if (!text)
            return text.error();
        m_records.emplace(*id, std::move(*text));
        return {};
    }

    // An array record: its id, then an element count never more than the bytes left (each
    // element takes at least one, so a forged count cannot make us reserve gigabytes), then
    // the elements, each inline (one of `inlineTypes`), a reference, or null.
    template <class Array> Result<void> array(std::initializer_list<std::uint8_t> inlineTypes)
    {
        auto id = newId();
        if (!id)
            return id.error();
        auto length = m_reader.int32();
        if (!length)
            return length.error();
        if (*length < 0 || static_cast<std::size_t>(*length) > m_reader.remaining())
            return fail(
                "record stream: array length " + std::to_string(*length) + " does not fit the stream");
        Array array;
        for (std::int32_t i = 0; i < *length; ++i) {
            auto slot = referenceSlot(inlineTypes);
            if (!slot)
                return slot.error();
            array.elements.push_back(*slot);
        }
        // Stored after its elements, so strings and items written inline are already in the table
        // as records of their own; the array keeps just their ids.
        m_records.emplace(*id, std::move(array));
        return {};
    }

    Result<void> stringArray() { return array<StringArray>({ NrbfRecord::BinaryObjectString }); }

    // Both class forms are allowed inline: the first item of a class declares its members, while
    // later ones may point back to that declaration.
    Result<void> objectArray()
    {
        return array<ObjectArray>({ NrbfRecord::ClassWithMembersAndTypes, NrbfRecord::ClassWithId });
    }

    // A value that lives in a record: the record inline (one of `inlineTypes`), a reference to
    // one, or null.
    Result<Slot> referenceSlot(std::initializer_list<std::uint8_t> inlineTypes)
    {
        auto type = m_reader.byte();
        if (!type)
            return type.error();
        if (*type == NrbfRecord::ObjectNull)
            return Slot { Slot::Kind::Null, {}, 0 };
        if (*type == NrbfRecord::MemberReference) {
            auto id = m_reader.int32();
            if (!id)
                return id.error();
            // The id is passed on unchecked. Zero, a negative number or an id that never appears
            // finds no record during resolution and fails there.
            return Slot { Slot::Kind::Reference, {}, *id };
        }
        if (std::find(inlineTypes.begin(), inlineTypes.end(), *type) == inlineTypes.end())
            return unexpected(*type);
        // Peek the id that the inline record is about to take.
        auto id = m_reader.peekInt32();
        // The parsers below store their record without returning its id, and the slot needs it.
        // Peeking leaves the id in place for them to read and validate.
        if (!id)
            return id.error();
        Result<void> parsed = Result<void>();
        switch (*type) {
        case NrbfRecord::BinaryObjectString:
            parsed = objectString();
            break;
        case NrbfRecord::ArraySingleString:
            parsed = stringArray();
            break;
        case NrbfRecord::ArraySingleObject:
            parsed = objectArray();
            break;
        default:
            // The check against inlineTypes has let only listed types through, so what remains
            // here is one of the two class records.
            parsed = instance(*type);
            break;
        }
        if (!parsed)
            return parsed.error();
        // An inline record yields the same slot as a reference to it, so resolution does not need
        // to know how the record was written.
        return Slot { Slot::Kind::Reference, {}, *id };
    }

    // Reads the declaration part of a class record: class name, member count, all names, all
    // binary types, then one extra byte for each primitive, and the library id. For members Int32,
    // String and Bool that makes three binary type bytes followed by two primitive codes, which is
    // why the types need two loops.
    Result<ClassMetadata const*> classMetadata(std::int32_t id)
    {
        auto name = m_reader.lengthPrefixedString();
        if (!name)
            return name.error();
        auto count = m_reader.int32();
        if (!count)
            return count.error();
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be genuine and is refused before the loops start.
        if (*count < 0 || static_cast<std::size_t>(*count) > m_reader.remaining())
            return fail("record stream: member count " + std::to_string(*count) + " does not fit the stream");
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < *count; ++i) {
            auto member = m_reader.lengthPrefixedString();
            if (!member)
                return member.error();
            names.push_back(std::move(*member));
        }
        std::vector<TypeCode> codes;
        for (std::int32_t i = 0; i < *count; ++i) {
            auto binaryType = m_reader.byte();
            if (!binaryType)
                return binaryType.error();
            codes.push_back({ *binaryType, std::nullopt });
        }
        for (auto& code : codes) {
            if (code.binaryType == NrbfBinaryType::Primitive) {
                auto primitive = m_reader.byte();
                if (!primitive)
                    return primitive.error();
                code.primitive = *primitive;
            } else if (code.binaryType != NrbfBinaryType::String
                && code.binaryType != NrbfBinaryType::ObjectArray
                && code.binaryType != NrbfBinaryType::StringArray) {
                // Other binary types can bring extra data that this loop does not parse; going on
                // would take those bytes for the next field.
                return fail("record stream: " + *name + " has a member of binary type "
                    + std::to_string(code.binaryType) + ", which no known class has");
            }
        }
        auto library = m_reader.int32();
        if (!library)
            return library.error();
        // The library must already have been parsed at this point, so unlike an object reference
        // this one cannot point forward.
        if (!m_libraries.contains(*library))
            return fail("record stream: " + *name + " names library " + std::to_string(*library)
                + ", which is not declared");

        ClassMetadata metadata;
        if (*name == m_schema.rootClassName) {
            // The size test comes first so that names[0] and codes[0] are read only when there is
            // exactly one member. For the root, metadata.schema stays null, and that null is how
            // later code recognises it.
            bool const fits = names.size() == 1 && names[0] == NrbfGraph::itemsMember
                && codes[0].binaryType == NrbfBinaryType::ObjectArray;
            if (!fits)
                return fail("record stream: the members of " + *name + " do not match the known class");
        } else {
            metadata.schema = findClass(m_schema, *name);
            if (!metadata.schema)
                return fail("record stream: class " + *name + " is not a known class");
            auto const& expected = metadata.schema->members;
            bool fits = expected.size() == names.size();
            // Testing fits in the loop condition stops at the first mismatch, and also keeps
            // expected[i] in range when the two counts differ.
            for (std::size_t i = 0; fits && i < names.size(); ++i) {
                auto const code = codeOf(expected[i].second);
                fits = names[i] == expected[i].first && codes[i].binaryType == code.binaryType
                    && codes[i].primitive == code.primitive;
            }
            if (!fits)
                return fail("record stream: the members of " + *name + " do not match the known class");
        }
        // Filed under the id of the declaring object, which is what ClassWithId names. The
        // returned pointer stays valid as more classes arrive, because std::map does not move its
        // elements.
        auto [stored, inserted] = m_classes.emplace(id, metadata);
        (void)inserted;
        return &stored->second;
    }

    Result<void> instance(std::uint8_t type)
    {
        // The root holds items and items hold no classes: anything nested deeper is not ours
        // (and must not recurse without bound).
        struct Nesting {
            int& depth;
            explicit Nesting(int& d)
                : depth(++d)
            {
            }
            // The destructor lowers the count on each way out, including the early error returns,
            // so sibling items do not add up: with the root at depth 1, a hundred inline items are
            // each parsed at depth 2.
            ~Nesting() { --depth; }
        } nesting(m_nesting);
        // The root class is itself a known class, so it could appear inline in its own list at
        // depth 2; an object inline in that inner list would reach depth 3 and is stopped here.
        if (m_nesting > 2)
            return fail("record stream: classes nest deeper than any known class");
        auto id = newId();
        if (!id)
            return id.error();
        ClassMetadata const* metadata = nullptr;
        // This short form holds only the object's id and the id of the object that declared the
        // class. If item 4 carries the full declaration, item 6 can name 4 and go straight on to
        // its values.
        if (type == NrbfRecord::ClassWithId) {
            auto metadataId = m_reader.int32();
            if (!metadataId)
                return metadataId.error();
            auto found = m_classes.find(*metadataId);
            if (found == m_classes.end())
                return fail("record stream: object " + std::to_string(*id) + " refers to class metadata "
                    + std::to_string(*metadataId) + ", which is not declared before it");
            metadata = &found->second;
        } else {
            auto declared = classMetadata(*id);
            if (!declared)
                return declared.error();
            metadata = *declared;
        }
        Instance object { metadata, {} };
        // The root's single member was checked when its class was declared, so one slot is read: a
        // reference to the list, the list inline, or null, which fails later as a missing item
        // list.
        if (!metadata->schema) {
            auto slot = referenceSlot({ NrbfRecord::ArraySingleObject });
            if (!slot)
                return slot.error();
            object.members.push_back(*slot);
        } else {
            // Values have neither name nor type in the stream, so the schema drives the reading;
            // one wrong type here would shift everything after it.
            for (auto const& [name, memberType] : metadata->schema->members) {
                auto slot = memberSlot(memberType);
                if (!slot)
                    return slot.error();
                object.members.push_back(std::move(*slot));
            }
        }
        m_records.emplace(*id, std::move(object));
        return {};
    }

    // A primitive has no record type byte in front and is read directly, so it can never come out
    // as Null. Strings and maps go through referenceSlot and can.
    Result<Slot> memberSlot(MemberType type)
    {
        // Takes any of the reader's results by value, passing on its error or wrapping the number
        // or bool in the variant alternative of exactly that type.
        auto primitive = [](auto read) -> Result<Slot> {
            if (!read)
                return read.error();
            return Slot { Slot::Kind::Primitive, Nrbf::Value(*read), 0 };
        };
        switch (type) {
        case MemberType::Int32:
            return primitive(m_reader.int32());
        case MemberType::Int64:
            return primitive(m_reader.int64());
        case MemberType::Bool:
            return primitive(m_reader.boolean());
        case MemberType::Single:
            return primitive(m_reader.single());
        case MemberType::Double:
            return primitive(m_reader.float64());
        case MemberType::String:
            return referenceSlot({ NrbfRecord::BinaryObjectString });
        case MemberType::StringMap:
            return referenceSlot({ NrbfRecord::ArraySingleString });
        }
        return fail("record stream: unknown member type");
    }

    // ---- Resolution --------------------------------------------------------------------

    template <class T> Result<T const*> recordOf(Slot const& slot, std::string_view what)
    {
        // Null ends up here too, so a null item, map key or map text is an error, whereas a null
        // String or StringMap member is handled before this call.
        if (slot.kind != Slot::Kind::Reference)
            return fail("record stream: " + std::string(what) + " is missing");
        auto found = m_records.find(slot.id);
        if (found == m_records.end())
            return fail("record stream: reference to object " + std::to_string(slot.id)
                + ", which is not in the stream");
        // The type is checked only now, since a reference says nothing about its target. The
        // pointer leads into m_records, which no longer changes during resolution.
        auto const* record = std::get_if<T>(&found->second);
        if (!record)
            return fail("record stream: object " + std::to_string(slot.id) + " is not " + std::string(what));
        return record;
    }

    // Turns a slot into a finished value, copying strings out of the record table so the result
    // does not depend on the reader. The `where` text, such as class.member, is used only in error
    // messages.
    Result<Nrbf::Value> resolveMember(Slot const& slot, MemberType type, std::string const& where)
    {
        if (slot.kind == Slot::Kind::Primitive)
            return slot.primitive;
        if (slot.kind == Slot::Kind::Null)
            return Nrbf::Value();
        if (type == MemberType::String) {
            auto text = recordOf<std::string>(slot, where + " (a string)");
            if (!text)
                return text.error();
            return Nrbf::Value(**text);
        }
        auto array = recordOf<StringArray>(slot, where + " (a string map)");
        if (!array)
            return array.error();
        auto const& elements = (*array)->elements;
        // Keys and texts alternate, so three strings would leave a key without a text. The check
        // also keeps elements[i + 1] below in range.
        if (elements.size() % 2 != 0)
            return fail("record stream: " + where + " holds an odd number of strings");
        Nrbf::StringMap map;
        std::set<std::string_view> keys;
        for (std::size_t i = 0; i < elements.size(); i += 2) {
            auto key = recordOf<std::string>(elements[i], where + " key (a string)");
            if (!key)
                return key.error();
            auto value = recordOf<std::string>(elements[i + 1], where + " value (a string)");
            if (!value)
                return value.error();
            // The set holds views of strings in m_records, so it compares contents: two separate
            // string records with equal text count as the same key.
            if (!keys.insert(**key).second)
                return fail("record stream: " + where + " holds the key " + **key + " twice");
            map.emplace_back(**key, **value);
        }
        return Nrbf::Value(std::move(map));
    }

    // Walks from the root to its list and from there to each item, building the objects in list
    // order. Records that nothing refers to are not reported. Two elements with the same id give
    // two equal, independent objects.
    Result<std::vector<Nrbf::Object>> resolve(std::int32_t rootId)
    {
        auto root = recordOf<Instance>(Slot { Slot::Kind::Reference, {}, rootId }, "the root object");
        if (!root)
            return root.error();
        // The header may name any object, so an ordinary item could be announced as root. Past
        // this check the instance is of the root class, and members[0] is sure to exist.
        if ((*root)->metadata->schema)
            return fail("record stream: the root is not a " + m_schema.rootClassName);
        auto items = recordOf<ObjectArray>((*root)->members[0], "the item list");
        if (!items)
            return items.error();
        std::vector<Nrbf::Object> out;
        for (auto const& element : (*items)->elements) {
            auto instance = recordOf<Instance>(element, "an item");
            if (!instance)
                return instance.error();
            auto const* schema = (*instance)->metadata->schema;
            // An object of the root class passes the record type check, as it is an Instance too;
            // without this test the null schema would be dereferenced below.
            if (!schema)
                return fail("record stream: the root object is listed as an item");
            Nrbf::Object object { schema->className, {} };
            for (std::size_t i = 0; i < schema->members.size(); ++i) {
                auto const& [name, type] = schema->members[i];
                auto value = resolveMember((*instance)->members[i], type, schema->className + "." + name);
                if (!value)
                    return value.error();
                object.members.emplace_back(name, std::move(*value));
            }
            out.push_back(std::move(object));
        }
        return out;
    }

    NrbfReader m_reader;
    Nrbf::Schema const& m_schema;
    // Strings, instances and arrays by object id, whether they stood inline or at top level.
    // Libraries are not among them, so a reference to a library id finds nothing.
    std::map<std::int32_t, Record> m_records;
    // Keyed by the id of the object that declared the class, not by class name, so a class may be
    // declared in full more than once.
    std::map<std::int32_t, ClassMetadata> m_classes;
    std::set<std::int32_t> m_libraries;
    // Ids taken so far by libraries and records alike, including those of records still being
    // parsed.
    std::set<std::int32_t> m_ids;
    int m_nesting { 0 };
};

} // namespace

// Writes library, root and item list in a fixed order, with the items inline in the list. A failed
// check returns at once, and the bytes gathered so far are dropped with the writer.
Result<std::vector<std::uint8_t>> NrbfGraph::write(
    Nrbf::Schema const& schema, std::vector<Nrbf::Object> const& objects)
{
    // Three fixed ids come before the counted ones, so the first item is object 4. If it holds one
    // string, that string is 5 and the next item is 6.
    constexpr std::int32_t rootId = 1;
    constexpr std::int32_t libraryId = 2;
    constexpr std::int32_t arrayId = 3;
    NrbfWriter writer;
    writer.header(rootId);
    writer.byte(NrbfRecord::BinaryLibrary);
    writer.int32(libraryId);
    writer.lengthPrefixedString(libraryName);

    writer.byte(NrbfRecord::ClassWithMembersAndTypes);
    writer.int32(rootId);
    writer.lengthPrefixedString(schema.rootClassName);
    writer.int32(1);
    writer.lengthPrefixedString(itemsMember);
    writer.byte(NrbfBinaryType::ObjectArray);
    writer.int32(libraryId);
    // The list is referenced here and follows as a record of its own, which makes this a forward
    // reference.
    writer.byte(NrbfRecord::MemberReference);
    writer.int32(arrayId);

    writer.byte(NrbfRecord::ArraySingleObject);
    writer.int32(arrayId);
    writer.int32(static_cast<std::int32_t>(objects.size()));
    std::int32_t nextId = arrayId + 1;
    // Class name to the id of the first object of that class, the one carrying the full
    // declaration.
    std::map<std::string, std::int32_t> metadataIds;
    for (auto const& object : objects) {
        Nrbf::ClassSchema const* schemaClass = nullptr;
        // The reader tests for the root's name before it looks among the schema classes, so an
        // item class of the same name would be taken for the root and could not be read back.
        if (object.className == schema.rootClassName)
            return fail("record stream: " + object.className + " is the root class, not an item class");
        if (auto checked = checkObject(schema, object, schemaClass); !checked)
            return checked.error();
        std::int32_t const id = nextId++;
        // With two items of one class, ids 4 and 6, the first writes names and types, and the
        // second only 6 and 4.
        if (auto known = metadataIds.find(object.className); known != metadataIds.end()) {
            writer.byte(NrbfRecord::ClassWithId);
            writer.int32(id);
            writer.int32(known->second);
        } else {
            metadataIds.emplace(object.className, id);
            writer.byte(NrbfRecord::ClassWithMembersAndTypes);
            writer.int32(id);
            writer.lengthPrefixedString(object.className);
            writer.int32(static_cast<std::int32_t>(schemaClass->members.size()));
            for (auto const& [name, type] : schemaClass->members)
                writer.lengthPrefixedString(name);
            // Types and primitive codes need separate loops because the format puts all binary
            // types before the first primitive code.
            for (auto const& [name, type] : schemaClass->members)
                writer.byte(codeOf(type).binaryType);
            for (auto const& [name, type] : schemaClass->members)
                if (auto primitive = codeOf(type).primitive)
                    writer.byte(*primitive);
            writer.int32(libraryId);
        }
        // The values can follow the object's own order, since checkObject has matched it to the
        // declared one.
        for (auto const& [name, value] : object.members)
            writeMemberValue(writer, value, nextId);
    }
    writer.messageEnd();
    return writer.take();
}

Result<std::vector<Nrbf::Object>> NrbfGraph::read(
    std::span<const std::uint8_t> bytes, Nrbf::Schema const& schema)
{
    return GraphReader(bytes, schema).run();
}

} // namespace platform
