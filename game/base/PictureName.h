// Picture names from a format and numbers, as the stages name their numbered pictures
// ("Stick_item_%d_%d_1.png" with a group and a variant).
#pragma once

#include <cstdio>
#include <string>

template <typename... Numbers> std::string pictureName(const char* format, Numbers... numbers) {
    char name[64];
    std::snprintf(name, sizeof name, format, numbers...);
    return name;
}
