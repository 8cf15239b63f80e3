// Text.h: a UI label: a line of text in a colour, drawn in its object's rectangle.
#pragma once

#include "platform/core/ComponentOf.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

enum class TextAlignment { Left, Center, Right };

class Text final : public ComponentOf<Text, Graphic> {
public:
    std::string const& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

    // Canvas units (the desktop renderer scales with the canvas).
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size > 0 ? size : 1; }
    TextAlignment alignment() const { return m_alignment; }
    void setAlignment(TextAlignment alignment) { m_alignment = alignment; }

private:
    std::string m_text;
    int m_fontSize { 48 };
    TextAlignment m_alignment { TextAlignment::Center };
};

} // namespace platform
