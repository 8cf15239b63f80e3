// Type information: declared names, enum member names, registered subclasses and public fields.
#include "platform/data/TypeInfo.h"

#include <gtest/gtest.h>

// The naming shapes the system relies on: namespaced, nested, global, doubly nested.
namespace Umbo {
// Data carries its declared name inside the class. An enum has no body to hold such a line, so
// List gets its name beside it.
class Audio {
public:
    class Data {
        PLATFORM_TYPE_NAME(Data, "Umbo.Audio+Data")
    public:
        bool enableMusic { true };
        bool enableSound { true };
    };
    enum class List { Click, Win, Lose };
};
// The empty parentheses mean that there are no base classes. The nested types are described here,
// at namespace level, once Audio is complete.
BOOST_DESCRIBE_STRUCT(Audio::Data, (), (enableMusic, enableSound))
BOOST_DESCRIBE_ENUM(Audio::List, Click, Win, Lose)
PLATFORM_TYPE_NAME_BESIDE(Audio::List, "Umbo.AudioList")
} // namespace Umbo

class Loader {
public:
    // Loader stands outside any namespace, so its declared name has a plus sign but no dot.
    struct Data {
        PLATFORM_TYPE_NAME(Data, "Loader+Data")
        bool isPolicyAccepted { false };
    };
};

namespace Hublo {

// The pure virtual event() makes this class abstract, so it can serve as a base for lookup but
// cannot be created itself. The virtual destructor allows deletion through a base pointer.
class SCMessage {
public:
    PLATFORM_TYPE_NAME(SCMessage, "Hublo.SCMessage")
    virtual ~SCMessage() = default;
    virtual std::string event() const = 0;
};

class SCInitSession : public SCMessage {
public:
    PLATFORM_TYPE_NAME(SCInitSession, "Hublo.SCInitSession")
    std::string event() const override { return "sc_init_session"; }
    int code { 0 };
};
// Registered before SCClientConfig although its name sorts after it, so the ordering test cannot
// pass on registration order alone.
PLATFORM_REGISTER_SUBCLASS(SCMessage, SCInitSession);

class SCClientConfig : public SCMessage {
public:
    PLATFORM_TYPE_NAME(SCClientConfig, "Hublo.SCClientConfig")
    std::string event() const override { return "sc_client_config"; }
};
PLATFORM_REGISTER_SUBCLASS(SCMessage, SCClientConfig);
PLATFORM_REGISTER_SUBCLASS(SCMessage, SCClientConfig); // Twice: still one entry.

// Holds one field for each kind that the field test expects, including a nested object and an enum
// with declared names.
struct RemoteConfigData {
    int level { 1 };
    float speed { 1.5f };
    std::string title;
    std::vector<int> list;
    std::map<std::string, std::string> dictionary;
    Umbo::Audio::Data nested;
    Umbo::Audio::List sound { Umbo::Audio::List::Win };
};
// The order of this list decides the index of each field: level is 0, speed is 1, and sound is 6.
BOOST_DESCRIBE_STRUCT(RemoteConfigData, (), (level, speed, title, list, dictionary, nested, sound))

} // namespace Hublo

// The gap between 1 and 7 leaves values without a name, and the enum has no declared type name on
// purpose of the check with HasTypeName.
enum class Sparse { One = 1, Seven = 7 };
BOOST_DESCRIBE_ENUM(Sparse, One, Seven)

TEST(TypeInfo, GivesFullAndShortNames)
{
    using platform::TypeInfo;
    EXPECT_EQ(TypeInfo::fullName<Umbo::Audio::Data>(), "Umbo.Audio+Data");
    EXPECT_EQ(TypeInfo::shortName<Umbo::Audio::Data>(), "Data");
    EXPECT_EQ(TypeInfo::fullName<Loader::Data>(), "Loader+Data");
    // The short name is what follows the last dot or plus sign, so both Data classes share one
    // short name and only the full names tell them apart.
    EXPECT_EQ(TypeInfo::shortName<Loader::Data>(), "Data");
    EXPECT_EQ(TypeInfo::fullName<Hublo::SCInitSession>(), "Hublo.SCInitSession");
    EXPECT_EQ(TypeInfo::shortName<Hublo::SCInitSession>(), "SCInitSession");
    // The declared text "Umbo.AudioList" counts here, not the C++ nesting, which would end in
    // "List".
    EXPECT_EQ(TypeInfo::shortName<Umbo::Audio::List>(), "AudioList");
    EXPECT_EQ(TypeInfo::shortNameOf("FileDemo.FileDemo+DataDemo"), "DataDemo");
    // Without a separator the whole name is already the short one.
    EXPECT_EQ(TypeInfo::shortNameOf("Global"), "Global");
    static_assert(!platform::HasTypeName<Sparse>);
}

TEST(TypeInfo, NamesEnumMembers)
{
    using platform::TypeInfo;
    EXPECT_EQ(TypeInfo::enumName(Umbo::Audio::List::Lose), "Lose");
    EXPECT_EQ(TypeInfo::enumName(Sparse::Seven), "Seven");
    // 3 is a legal value of the enum's underlying int but no described member, so the number
    // itself is returned as text.
    EXPECT_EQ(TypeInfo::enumName(static_cast<Sparse>(3)), "3");
    EXPECT_EQ(TypeInfo::enumFromName<Umbo::Audio::List>("Win"), Umbo::Audio::List::Win);
    // Lookup respects case: "win" gives an empty result although "Win" exists.
    EXPECT_FALSE(TypeInfo::enumFromName<Umbo::Audio::List>("win"));
    auto members = TypeInfo::enumMembers<Umbo::Audio::List>();
    ASSERT_EQ(members.size(), 3u);
    // Members come in the order of their description, as pairs of name and value.
    EXPECT_EQ(members[0].first, "Click");
    EXPECT_EQ(members[2].second, Umbo::Audio::List::Lose);
}

TEST(TypeInfo, DiscoversRegisteredConcreteSubclasses)
{
    auto subclasses = platform::TypeInfo::subclassesOf<Hublo::SCMessage>();
    // Three registrations were made for SCMessage, and the repeated one does not add an entry.
    ASSERT_EQ(subclasses.size(), 2u);
    EXPECT_EQ(subclasses[0].fullName, "Hublo.SCClientConfig"); // Ordered by name.
    EXPECT_EQ(subclasses[1].fullName, "Hublo.SCInitSession");
    // The entry can build its class without the caller naming it; event() then proves that the
    // right subclass was made.
    auto message = subclasses[1].create();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->event(), "sc_init_session");
    // A base with no registered subclasses gives an empty list and not an error.
    EXPECT_TRUE(platform::TypeInfo::subclassesOf<Umbo::Audio::Data>().empty());
}

TEST(TypeInfo, ListsPublicFieldsWithGetAndSet)
{
    using platform::FieldKind;
    auto fields = platform::TypeInfo::fields<Hublo::RemoteConfigData>();
    // This must stop the test on a mismatch, because the loop below indexes expected by the number
    // of fields.
    ASSERT_EQ(fields.size(), 7u);
    struct Expected {
        std::string_view name;
        FieldKind kind;
        std::string_view typeName;
    };
    // Only the object and the enum carry a type name; for the other kinds it stays empty.
    Expected const expected[] = {
        { "level", FieldKind::Integer, "" },
        { "speed", FieldKind::Floating, "" },
        { "title", FieldKind::String, "" },
        { "list", FieldKind::List, "" },
        { "dictionary", FieldKind::Map, "" },
        { "nested", FieldKind::Object, "Umbo.Audio+Data" },
        { "sound", FieldKind::Enum, "Umbo.AudioList" },
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].name, expected[i].name);
        EXPECT_EQ(fields[i].kind, expected[i].kind);
        EXPECT_EQ(fields[i].typeName, expected[i].typeName);
    }

    Hublo::RemoteConfigData config;
    // 1.5 is exact in both float and double, so a plain comparison is enough.
    EXPECT_EQ(fields[1].get(config), 1.5);
    ASSERT_TRUE(fields[0].set(config, 12));
    EXPECT_EQ(config.level, 12);
    // A value of the wrong type is refused with an error that names the field, and the earlier
    // value 12 stays in place.
    auto wrong = fields[0].set(config, "twelve");
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.error().message.find("level"), std::string::npos);
    EXPECT_EQ(config.level, 12);

    std::vector<std::string> visited;
    // The callback gets each field by its real type and by reference, so an assignment changes
    // config itself.
    platform::TypeInfo::forEachField(config, [&](std::string_view name, auto& field) {
        visited.emplace_back(name);
        // The lambda is compiled once per field type. A plain if would try to assign text to an
        // int and fail to compile; if constexpr drops that branch for all but strings, which here
        // means title.
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
            field = "set by name";
    });
    EXPECT_EQ(visited.size(), 7u);
    EXPECT_EQ(config.title, "set by name");
}
