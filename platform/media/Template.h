// Template.h: an authored object kept out of play (hidden, inactive, kept across scene loads) to be copied.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class CopiesStart { Active, Inactive };

// Content builds templates in code and registers them as resources ("Prefabs/" + name); a
// template's components never run, since its object stays inactive, while its copies behave as
// authored: a copy is active unless the template was authored inactive.
class Template {
public:
    // Builds the object with build(root) on a fresh hidden root; the root is inactive meanwhile.
    static std::shared_ptr<Template> build(std::string name,
        std::function<void(GameObject& root)> const& build, CopiesStart copies = CopiesStart::Active);

    std::string const& name() const { return m_name; }
    // The template's own object: alive while the engine that built it runs.
    Ref<GameObject> const& object() const { return m_object; }

    // Copies at the template's placement at the top level; under parent keeping the template's
    // local values; or at a world position under parent (or the top level). Each copy wakes inside
    // the call when it is active. Fails with a null reference when the template's object is gone.
    Ref<GameObject> instantiate() const;
    Ref<GameObject> instantiate(Transform& parent) const;
    Ref<GameObject> instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;

    ~Template();

private:
    Template() = default;
    Ref<GameObject> finish(Ref<GameObject> copy) const;

    std::string m_name;
    Ref<GameObject> m_object;
    CopiesStart m_copies { CopiesStart::Active };
};

} // namespace platform
