/*
 * Demangles a type's runtime name and trims it to the bare name, falling back to the mangled one
 * when demangling fails.
 */
#include "foundation/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string UnqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then the namespaces.
    if (auto lt = name.find('<'); lt != std::string::npos) name.erase(lt);
    // Safe only after the cut above: "A::B<C::D>" is now "A::B" and gives "B"; uncut, it would
    // give "D>".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
