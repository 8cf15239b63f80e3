// Every header of the data room compiles on its own and together.
#include "platform/data/Base64.h"
#include "platform/data/Crypto.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/Nrbf.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/Regex.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeInfo.h"

#include <gtest/gtest.h>

namespace {
// A default-constructed value has both flags true, and both test bodies below lean on that or on
// there being two fields.
struct Switches {
    bool enableMusic { true };
    bool enableSound { true };
};
// The empty first list says there are no bases. The second list sets the order of the JSON keys
// and the count of two that the field listing returns, so a member left out here would vanish from
// the text.
BOOST_DESCRIBE_STRUCT(Switches, (), (enableMusic, enableSound))
}

TEST(Json, WritesCompactFieldsInOrder)
{
    EXPECT_EQ(platform::Json::write(Switches {}), R"({"enableMusic":true,"enableSound":true})");
}

namespace Umbo {
class Audio {
public:
    class Data {
    public:
        PLATFORM_TYPE_NAME(Data, "Umbo.Audio+Data")
        virtual ~Data() = default;
        bool enableMusic { true };
    };
    enum class Kind { A, B };
};
// An enum body cannot hold the naming macro, so the name is attached from the enclosing namespace.
// The part after the plus sign is the short name the test expects.
PLATFORM_TYPE_NAME_BESIDE(Audio::Kind, "Umbo.Audio+Kind")
BOOST_DESCRIBE_ENUM(Audio::Kind, A, B)
class Loud : public Audio::Data { };
// This registration is what makes Loud show up in the subclass listing; the expected size of one
// means the base itself is not counted.
PLATFORM_REGISTER_SUBCLASS(Audio::Data, Loud);
}

TEST(TypeInfo, CompilesWithNamesAndRegistrations)
{
    EXPECT_EQ(platform::TypeInfo::fullName<Umbo::Audio::Data>(), "Umbo.Audio+Data");
    EXPECT_EQ(platform::TypeInfo::shortName<Umbo::Audio::Kind>(), "Kind");
    EXPECT_EQ(platform::TypeInfo::enumName(Umbo::Audio::Kind::B), "B");
    EXPECT_EQ(platform::TypeInfo::subclassesOf<Umbo::Audio::Data>().size(), 1u);
    EXPECT_EQ(platform::TypeInfo::fields<Switches>().size(), 2u);
}
