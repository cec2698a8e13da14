// The unqualified name of a C++ type ("Nu::Effect::TimeScaleController" → "TimeScaleController").
#pragma once

#include <string>
#include <typeinfo>

std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
std::string UnqualifiedTypeName() {
    return UnqualifiedTypeName(typeid(T));
}
