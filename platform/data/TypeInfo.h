// TypeInfo.h: run-time type information: type names, enum member names, registered subclasses and
// public fields.
#pragma once

#include "platform/core/Result.h"
#include "platform/data/Json.h"

#include <boost/describe.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

template <class T> struct TypeTag {
};

// Declares a type's full name the way the system spells it: namespace parts joined by ".", a
// nested class joined to its enclosing class by "+", no namespace part for a global type
// ("Umbo.Audio+Data", "Loader+Data", "Hublo.SCInitSession"). The short name is the part after the
// last "." or "+" ("Data").
//
// Inside the class (any access section; the class itself works, as does a nested enum):
//     class Data { PLATFORM_TYPE_NAME(Data, "Umbo.Audio+Data") ... };
// Beside the type, in the type's own namespace (for enums and types you cannot edit):
//     PLATFORM_TYPE_NAME_BESIDE(LogType, "Umbo.LogType")
#define PLATFORM_TYPE_NAME(Type, fullName)                                                                   \
    friend constexpr std::string_view platformTypeFullName(::platform::TypeTag<Type>)                        \
    {                                                                                                        \
        return fullName;                                                                                     \
    }
#define PLATFORM_TYPE_NAME_BESIDE(Type, fullName)                                                            \
    [[maybe_unused]] constexpr std::string_view platformTypeFullName(::platform::TypeTag<Type>)              \
    {                                                                                                        \
        return fullName;                                                                                     \
    }

#define PLATFORM_DETAIL_CONCAT2(a, b) a##b
#define PLATFORM_DETAIL_CONCAT(a, b) PLATFORM_DETAIL_CONCAT2(a, b)

// Registers a concrete subclass of Base (with a public default constructor) for subclassesOf().
// Put it at namespace scope in the subclass's header, after the class, so that every program that
// sees the class also registers it (a registration in a .cpp of a static library that nothing
// else references would be dropped by the linker). Registering twice is harmless.
#define PLATFORM_REGISTER_SUBCLASS(Base, Derived)                                                            \
    [[maybe_unused]] static bool const PLATFORM_DETAIL_CONCAT(platformSubclassRegistered, __COUNTER__)       \
        = ::platform::TypeInfo::registerSubclass<Base, Derived>()

template <class T>
concept HasTypeName = requires
{
    {
        platformTypeFullName(TypeTag<T> {})
        } -> std::convertible_to<std::string_view>;
};

// One registered subclass of Base.
template <class Base> struct SubclassInfo {
    std::string_view fullName; // Empty when the subclass declared no name.
    std::type_index type;
    std::function<std::unique_ptr<Base>()> create;
};

// The kind of a public field, for code that treats fields generically.
enum class FieldKind { Bool, Integer, Floating, String, Enum, Optional, List, Map, Object, Json, Other };

// One public field of T, with access by JSON value (the conversions of Json::decode).
template <class T> struct FieldInfo {
    std::string_view name;
    FieldKind kind { FieldKind::Other };
    std::string_view typeName; // The field type's declared full name, or empty.
    std::function<Json::Value(T const&)> get;
    std::function<Result<void>(T&, Json::Value const&)> set;
};

class TypeInfo {
public:
    // --- Names -------------------------------------------------------------------------------

    template <class T> static constexpr std::string_view fullName()
    {
        static_assert(HasTypeName<T>, "TypeInfo: declare the type's name with PLATFORM_TYPE_NAME");
        return platformTypeFullName(TypeTag<T> {});
    }

    template <class T> static constexpr std::string_view shortName() { return shortNameOf(fullName<T>()); }

    // The part of a full name after its last "." or "+".
    static constexpr std::string_view shortNameOf(std::string_view full)
    {
        auto const cut = full.find_last_of(".+");
        return cut == std::string_view::npos ? full : full.substr(cut + 1);
    }

    // --- Enums (BOOST_DESCRIBE_ENUM) ---------------------------------------------------------

    // The member's name; a value with no member of its own gives its number ("7").
    template <class E> static std::string enumName(E value)
    {
        static_assert(boost::describe::has_describe_enumerators<E>::value,
            "TypeInfo: describe the enum with BOOST_DESCRIBE_ENUM");
        std::string out;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto descriptor) {
            if (out.empty() && descriptor.value == value)
                out = descriptor.name;
        });
        if (out.empty())
            out = std::to_string(static_cast<std::underlying_type_t<E>>(value));
        return out;
    }

    // The member of that exact (case-sensitive) name.
    template <class E> static std::optional<E> enumFromName(std::string_view name)
    {
        std::optional<E> out;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto descriptor) {
            if (!out && name == descriptor.name)
                out = descriptor.value;
        });
        return out;
    }

    // Every member in declaration order.
    template <class E> static std::vector<std::pair<std::string_view, E>> enumMembers()
    {
        std::vector<std::pair<std::string_view, E>> out;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto descriptor) { out.emplace_back(descriptor.name, descriptor.value); });
        return out;
    }

    // --- Subclasses ----------------------------------------------------------------------------

    template <class Base, class Derived> static bool registerSubclass()
    {
        static_assert(std::is_base_of_v<Base, Derived>, "TypeInfo: not a subclass of that base");
        static_assert(!std::is_abstract_v<Derived>, "TypeInfo: only concrete subclasses register");
        static_assert(std::is_default_constructible_v<Derived>,
            "TypeInfo: a registered subclass needs a public default constructor");
        auto& entries = subclassRegistry<Base>();
        std::type_index const type(typeid(Derived));
        auto same = [&](SubclassInfo<Base> const& entry) { return entry.type == type; };
        if (std::find_if(entries.begin(), entries.end(), same) != entries.end())
            return true;
        std::string_view name;
        if constexpr (HasTypeName<Derived>)
            name = fullName<Derived>();
        entries.push_back({ name, type, [] { return std::unique_ptr<Base>(std::make_unique<Derived>()); } });
        return true;
    }

    // Every registered concrete subclass of Base, ordered by full name (then by the compiler's
    // type name) so that the order does not depend on static initialisation.
    template <class Base> static std::vector<SubclassInfo<Base>> subclassesOf()
    {
        auto out = subclassRegistry<Base>();
        std::sort(out.begin(), out.end(), [](auto const& a, auto const& b) {
            if (a.fullName != b.fullName)
                return a.fullName < b.fullName;
            return std::string_view(a.type.name()) < std::string_view(b.type.name());
        });
        return out;
    }

    // --- Public fields (BOOST_DESCRIBE_STRUCT / BOOST_DESCRIBE_CLASS) --------------------------

    // Calls visit(name, field&) for every public field, base fields first, in declaration order.
    template <class T, class F> static void forEachField(T& object, F&& visit)
    {
        using U = std::remove_const_t<T>;
        detail::forEachPublicField<U>(
            [&](auto descriptor) { visit(std::string_view(descriptor.name), object.*descriptor.pointer); });
    }

    template <class T> static std::vector<FieldInfo<T>> fields()
    {
        std::vector<FieldInfo<T>> out;
        detail::forEachPublicField<T>([&](auto descriptor) {
            using Field = std::remove_cvref_t<decltype(std::declval<T&>().*descriptor.pointer)>;
            auto pointer = descriptor.pointer;
            FieldInfo<T> info;
            info.name = descriptor.name;
            info.kind = kindOf<Field>();
            if constexpr (HasTypeName<Field>)
                info.typeName = fullName<Field>();
            info.get = [pointer](T const& object) { return Json::toJsonValue(object.*pointer); };
            info.set = [pointer, name = descriptor.name](T& object, Json::Value const& value) {
                return Json::decode(value, object.*pointer, name);
            };
            out.push_back(std::move(info));
        });
        return out;
    }

    template <class Field> static constexpr FieldKind kindOf()
    {
        if constexpr (std::is_same_v<Field, bool>)
            return FieldKind::Bool;
        else if constexpr (std::is_enum_v<Field>)
            return FieldKind::Enum;
        else if constexpr (std::is_integral_v<Field>)
            return FieldKind::Integer;
        else if constexpr (std::is_floating_point_v<Field>)
            return FieldKind::Floating;
        else if constexpr (std::is_same_v<Field, std::string>)
            return FieldKind::String;
        else if constexpr (std::is_same_v<Field, Json::Value>)
            return FieldKind::Json;
        else if constexpr (detail::IsOptional<Field>::value)
            return FieldKind::Optional;
        else if constexpr (detail::IsVector<Field>::value)
            return FieldKind::List;
        else if constexpr (detail::IsStringMap<Field>::value)
            return FieldKind::Map;
        else if constexpr (detail::Described<Field>)
            return FieldKind::Object;
        else
            return FieldKind::Other;
    }

private:
    template <class Base> static std::vector<SubclassInfo<Base>>& subclassRegistry()
    {
        static std::vector<SubclassInfo<Base>> entries;
        return entries;
    }
};

} // namespace platform
