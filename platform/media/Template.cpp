#include "platform/media/Template.h"

#include "platform/core/Component.h"

namespace platform {

std::shared_ptr<Template> Template::build(
    std::string name, std::function<void(GameObject& root)> const& build, CopiesStart copies)
{
    std::shared_ptr<Template> made(new Template());
    made->m_name = name;
    made->m_copies = copies;
    made->m_object = GameObject::create(std::move(name), HideFlags::HideAndDontSave);
    made->m_object->setActive(false);
    if (build)
        build(*made->m_object);
    return made;
}

Template::~Template()
{
    // The object belongs to the engine; a template that outlives its engine has nothing to free.
    if (GameObject* object = m_object.get())
        Component::destroy(*object);
}

Ref<GameObject> Template::instantiate() const
{
    // NOTE: the copy starts inactive like the template, so its components first run when finish()
    // activates it, placed and flagged as a scene object.
    return finish(GameObject::instantiate(*m_object));
}

Ref<GameObject> Template::instantiate(Transform& parent) const
{
    return finish(GameObject::instantiate(*m_object, parent, KeepWorld::No));
}

Ref<GameObject> Template::instantiate(Vector3 position, Quaternion rotation, Transform* parent) const
{
    return finish(GameObject::instantiate(*m_object, position, rotation, parent));
}

Ref<GameObject> Template::finish(Ref<GameObject> copy) const
{
    if (!copy.alive())
        return copy;
    // Copies are ordinary scene objects: they end with their scene, unlike the template.
    copy->setHideFlags(HideFlags::None);
    if (m_copies == CopiesStart::Active)
        copy->setActive(true);
    return copy;
}

} // namespace platform
