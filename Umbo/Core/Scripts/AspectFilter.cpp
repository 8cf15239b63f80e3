/*
 * Computes a shape's ratio, guarding against a zero side, and puts that same ratio into its text.
 */
#include "Umbo/Core/Scripts/AspectFilter.h"

#include "Umbo/Core/Scripts/String.h"

float AspectFilter::Aspect() const
{
    if (width == 0 || height == 0)
        return 0;
    return width / height;
}

std::string AspectFilter::toString() const
{
    return Umbo::String::format("Width: {0}, Height: {1}, Aspect: {2}", { width, height, Aspect() });
}
