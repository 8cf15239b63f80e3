// AspectFilter.h: one screen shape (width by height) and the orthographic size that suits it.
#pragma once

#include <boost/describe.hpp>

#include <string>

struct AspectFilter {
    float width { 0 };
    float height { 0 };
    float orthoSize { 0 };

    // width ÷ height, or 0 when either is 0.
    float Aspect() const;
    // "Width: 9, Height: 16, Aspect: 0.5625"
    std::string toString() const;
};

BOOST_DESCRIBE_STRUCT(AspectFilter, (), (width, height, orthoSize))
