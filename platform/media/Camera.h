// Camera.h: the view the world is drawn through: an orthographic size, placed by its object's transform.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/ComponentOf.h"

namespace platform {

class Camera final : public ComponentOf<Camera> {
public:
    // Half the view's height in world units (orthographic cameras).
    float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float size) { m_orthographicSize = size; }
    bool orthographic() const { return m_orthographic; }
    void setOrthographic(bool orthographic) { m_orthographic = orthographic; }
    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(Color color) { m_backgroundColor = color; }

    // The main camera draws the world; marking one main unmarks none of the others, the first
    // active and enabled camera marked main (in hierarchy order) is it.
    bool isMain() const { return m_main; }
    void setMain(bool main) { m_main = main; }
    // Null when no active and enabled camera is marked main.
    static Camera* main();

private:
    float m_orthographicSize { 5 };
    Color m_backgroundColor { 0.1f, 0.1f, 0.15f, 1 };
    bool m_orthographic { true };
    bool m_main { false };
};

} // namespace platform
