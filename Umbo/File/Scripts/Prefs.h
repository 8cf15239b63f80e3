// Prefs.h: the concrete typed maps of the key-value store, one per value type.
#pragma once

#include "Umbo/File/Scripts/KeyValuePair.h"
#include "platform/core/Vector.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"

#include <memory>
#include <string>

namespace Umbo::PrefsType {

// Each adds nothing to the generic map; the names are what the store's fields are declared with.
class IntPrefs final : public KeyValuePair<int> { };
class StringPrefs final : public KeyValuePair<std::string> { };
class FloatPrefs final : public KeyValuePair<float> { };
class BoolPrefs final : public KeyValuePair<bool> { };
class QuaternionPrefs final : public KeyValuePair<platform::Quaternion> { };
class Vector2Prefs final : public KeyValuePair<platform::Vector2> { };
class Vector3Prefs final : public KeyValuePair<platform::Vector3> { };
class SpritePrefs final : public KeyValuePair<std::shared_ptr<platform::Sprite>> { };
class ColorPrefs final : public KeyValuePair<platform::Color> { };
class Color32Prefs final : public KeyValuePair<platform::Color32> { };
// No field of the store has this type.
class MaterialPrefs final : public KeyValuePair<std::shared_ptr<platform::Material>> { };

} // namespace Umbo::PrefsType
